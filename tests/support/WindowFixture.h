#ifndef TESTSUPPORT_WINDOWFIXTURE_H
#define TESTSUPPORT_WINDOWFIXTURE_H

// The call log window as the plug-in object brings it up, over a private device database
// with a known history (TempDeviceDb) and a host with the recording peers (HostFixture):
// GetInstance, Init, AddListener, the data service's device registration, and ShowWindow
// into a frame widget that is shown. The destructor drops the registrations and destroys the
// window (and with it the data service).
//
// Header-only: the testsupport library does not link the plug-in, the tests that include this
// do. One fixture per test function (the window and the device database are per process).

#include "DeviceFixture.h"
#include "HostFixture.h"

#include <CallLogDlg.h>
#include <CallLogDlgProbe.h>
#include <CallLogTableWidget.h>
#include <CallTextEdit.h>

#include <QtCore/QDateTime>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

#include <memory>

class WindowFixture
{
public:
    // The six commands in the order the toolbar's enabling tables list them.
    static constexpr int kCommands[6] = {CallLogUi::CmdCall,    CallLogUi::CmdVideoCall,
                                         CallLogUi::CmdSendSms, CallLogUi::CmdSaveNumber,
                                         CallLogUi::CmdDelete,  CallLogUi::CmdClear};

    explicit WindowFixture(int received = 3, int missed = 2, int dialled = 4,
                           bool withDataService = true)
        : m_db(received, missed, dialled)
    {
        m_frame.resize(900, 600);
        m_window = CallLogDlg::GetInstance();
        if (!withDataService)
            probe(m_window).callLogLogic() = nullptr;
        m_window->Init();
        m_window->AddListener();
        if (probe(m_window).callLogLogic())
            probe(m_window).callLogLogic()->RegisterCallBack();
        m_window->ShowWindow(&m_frame, QRect(0, 0, 900, 600));
        m_frame.show();
    }

    ~WindowFixture()
    {
        if (CallLogDlg *window = m_window) {
            m_window = nullptr;
            if (probe(window).callLogLogic())
                window->unSDKRegisterEvent();
            CallLogDlg::Destroy();
        }
    }

    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    bool isReady() const { return m_db.isOpen() && m_window; }
    CallLogDlg *window() const { return m_window; }
    TempDeviceDb &db() { return m_db; }
    HostFixture &host() { return m_host; }
    QWidget &frame() { return m_frame; }

    CallLogTableWidget *table(int kind) const
    {
        return probe(m_window).callLogTables().value(kind, nullptr);
    }
    CallLogTableWidget *shown() const { return probe(m_window).callLogTable(); }
    QTreeWidget *tree() const { return probe(m_window).callRecordMenuTree(); }
    QTreeWidgetItem *treeItem(int kind) const { return m_window->treeItemOfKind(kind); }

    // The toolbar button the host built for a command, or null.
    QAbstractButton *button(int id) const
    {
        return probe(m_window).toolBarButtonGroup()
                   ? probe(m_window).toolBarButtonGroup()->button(id)
                   : nullptr;
    }
    // "E" or "D" per command in kCommands order ("?" for a missing button).
    QString commandStates() const
    {
        QString states;
        for (int id : kCommands) {
            const QAbstractButton *b = button(id);
            states += !b ? QLatin1Char('?') : b->isEnabled() ? QLatin1Char('E') : QLatin1Char('D');
        }
        return states;
    }
    void setAllCommands(bool enabled)
    {
        for (int id : kCommands) {
            if (QAbstractButton *b = button(id))
                b->setEnabled(enabled);
        }
    }

    // A real click on a tree item, as the user makes it.
    void clickTreeItem(int kind)
    {
        QTreeWidgetItem *item = treeItem(kind);
        const QRect rect = tree()->visualItemRect(item);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // A real click on a cell of the list on show, at the middle of the cell.
    void clickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        CallLogTableWidget *t = shown();
        const QRect rect = t->visualItemRect(t->item(row, column));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    // The time column of a table, top to bottom.
    static QList<QDateTime> times(const QTableWidget *table)
    {
        QList<QDateTime> result;
        for (int row = 0; row < table->rowCount(); ++row)
            result.append(table->item(row, 1)->data(Qt::DisplayRole).toDateTime());
        return result;
    }
    static bool newestFirst(const QTableWidget *table)
    {
        const QList<QDateTime> t = times(table);
        for (int i = 1; i < t.size(); ++i) {
            if (t.at(i - 1) < t.at(i))
                return false;
        }
        return true;
    }
    // A move of the mouse with the left button held, as between QTest::mousePress and
    // mouseRelease. Qt 5's QTest::mouseMove on a widget only sets the cursor position, which
    // the offscreen platform turns into no drag at all; this sends the move as Qt 6's does.
    static void dragTo(QWidget *widget, const QPoint &pos)
    {
        QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    // Selected rows of a table, ascending.
    static QList<int> selectedRows(const QTableWidget *table)
    {
        QList<int> rows;
        for (const QTableWidgetItem *item : table->selectedItems()) {
            if (!rows.contains(item->row()))
                rows.append(item->row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

private:
    TempDeviceDb m_db;
    HostFixture m_host;
    QWidget m_frame;
    CallLogDlg *m_window = nullptr;
};

#endif // TESTSUPPORT_WINDOWFIXTURE_H
