#ifndef HOST_APP_KNOWNNUMBERS_H
#define HOST_APP_KNOWNNUMBERS_H

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QVector>

// The numbers the device panel offers for picking, each once, in the order they were first
// seen, shown as "number (name)" when the phone book names them. Lookups go through hashes,
// so adding, renaming and finding a number take the same time however many there are, and a
// whole history goes in as one insertion.
class KnownNumbers : public QAbstractListModel
{
    Q_OBJECT

public:
    // The bare number of a row, for Qt::UserRole.
    static constexpr int NumberRole = Qt::UserRole;

    struct Entry
    {
        QString number;
        QString name;
    };

    // The rows of a whole history prepared off the GUI thread, for adopt().
    struct Batch
    {
        QVector<Entry> entries;
        QVector<QString> texts;
        QHash<QString, int> rowByNumber;
        // The first row showing a text (a text can show twice: "1 (2)" named and "1" as "2").
        QHash<QString, int> rowByText;
    };

    using QAbstractListModel::QAbstractListModel;

    // Each number once, in order of appearance, the last name given winning; any thread.
    static Batch prepare(const QVector<Entry> &entries);
    // Takes a prepared batch in place of the rows, then adds the rows there were before
    // again (numbers remembered while the batch was prepared).
    void adopt(Batch batch);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Adds the numbers not known yet and names the known ones anew when a name is given; an
    // empty number is skipped.
    void add(const QVector<Entry> &entries);
    void add(const QString &number, const QString &name) { add({Entry{number, name}}); }

    // Row of number, or -1.
    int rowOfNumber(const QString &number) const;
    // The number behind a row's text as the box shows it; a null string when no row shows it.
    QString numberForText(const QString &text) const;

    static QString textOf(const Entry &entry);

private:
    Batch m_rows;
};

#endif // HOST_APP_KNOWNNUMBERS_H
