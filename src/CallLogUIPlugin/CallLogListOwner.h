#ifndef CALLLOGLISTOWNER_H
#define CALLLOGLISTOWNER_H

#include <QtCore/QString>
#include <QtGui/QIcon>

struct CallLogRecord;

// What a list needs from the window that owns it: the texts and icons of its rows, and a word
// when the user's pointer changed what is chosen, so the window keeps its commands and its
// preview in step. The list knows nothing else of its owner.
class CallLogListOwner
{
public:
    // How the user's pointer changed the list's selection.
    enum class Gesture {
        PressOffRows,  // a press on no row (the current cell is gone)
        ReleaseOnRow,  // a release over a row
        ReleaseOffRows // a release over no row
    };

    // The name a row shows for its record (the contact's, else the number).
    virtual QString shownName(const CallLogRecord *record) = 0;
    // The icon for a record's icon path, as the layout direction wants it.
    virtual QIcon recordIcon(const QString &path) = 0;
    // selectedRows rows are selected after the gesture. False when the owner lacked a part it
    // needed for that (logged).
    virtual bool userChangedSelection(Gesture gesture, int selectedRows) = 0;
    // Several rows are chosen: the preview shows none of them.
    virtual void emptyPreview() = 0;

protected:
    ~CallLogListOwner() = default;
};

#endif // CALLLOGLISTOWNER_H
