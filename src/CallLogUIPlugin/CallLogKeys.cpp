// The window's language keys, in the context "CallLogUIPlugin" (the source text of each
// message is its key).

#include "CallLogKeys.h"

#include <QtCore/QCoreApplication>

namespace {

// QT_TRANSLATE_NOOP translates nothing: it expands to its second argument, so the array holds
// plain pointers to string literals, which live as long as the library is loaded and are never
// freed. The context is dropped at run time, and whoever looks a key up has to supply
// "CallLogUIPlugin" again. lupdate reads the source without running it, so both arguments must
// stay literals here; a key put together from a variable would not be extracted. Lookup compares
// the source text exactly, case included, so IDS_CDMENU_Video_CALL must keep its mixed case.
const char *const kKeys[] = {
    // Call kind tree
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CALLLOG_ROOT_ITEM"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDRADIO_ANSWERRECORD"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDRADIO_UNANSWERRECORD"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDRADIO_CALLRECORD"),
    // Column headers, call types and the preview
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDLISTCTRL_NAME"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDLISTCTRL_TIME"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDLISTCTRL_TELETIME"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDLISTCTRL_CALLTYPE"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDLISTCTRL_VOICE"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDLISTCTRL_VIDEO"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CALLUI_NONUMBER"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_LOG_COUNT"),
    // Toolbar tooltips (with their shortcut after a tab)
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDBTN_MAKECALL"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDBTN_VIDEO_MAKECALL"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_TB_SENDMSG"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDBTN_SAVENUMBER"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDBTN_DELETERECORD"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDBTN_CLEARRECORD"),
    // Context menu entries of Config.xml (with their shortcut after a tab)
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDMENU_CALL"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDMENU_Video_CALL"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_SEND_MSG"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDMENU_SAVENUMBER"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDMENU_DELETE"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CDMENU_CLEAR"),
    // Message boxes
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_PROMPT_CAPTION"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CALLLOG_MAKE_NEW_CALL_FAILED"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_KORVAN_UI_DELETE_ITEM"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CALLLOG_DELETE_FAILED"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CALLLOG_CLEAR_FAILED"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CALLLOG_CLEAR_PARTLY"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_KORVAN_UI_CLEAR_ITEM"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_OK"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_CANCEL"),
    // Accessible names and descriptions
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_CALLKIND_TREE"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_CALLKIND_TREE_DESC"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_CALLLIST_DESC"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_PREVIEW"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_PREVIEW_DESC"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_TOOLBAR"),
    // Accessible texts of list rows
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_ROW_RECEIVED"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_ROW_MISSED"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_ROW_DIALED"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_ROW_UNREAD"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_ROW_DURATION"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_ROW_NOT_ANSWERED"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_ACC_ROW_SEPARATOR"),
    // The preview pane's context menu
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_PREVIEW_UNDO"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_PREVIEW_CUT"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_PREVIEW_COPY"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_PREVIEW_PASTE"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_PREVIEW_DELETE"),
    QT_TRANSLATE_NOOP("CallLogUIPlugin", "IDS_PREVIEW_SELECTALL"),
};

} // namespace

// Copies the table into a new list on each call, in table order and still as keys, not translated
// texts. The caller owns the result and can change it without affecting later calls. Nothing here
// filters duplicates, so a key entered twice in the table would also come back twice.
QStringList CallLogKeys::all()
{
    QStringList keys;
    // The array's size comes from its initializer and the loop takes its bounds from the array, so
    // a key added to the table is returned with no count to update. fromLatin1 maps each byte to
    // one character up to the terminator, which is lossless because the keys are plain ASCII.
    for (const char *key : kKeys)
        keys.append(QString::fromLatin1(key));
    return keys;
}
