<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="en">
<context>
    <name>CallLogUIPlugin</name>
    <message>
        <location filename="../src/CallLogUIPlugin/CallLogKeys.cpp" line="+12"/>
        <source>IDS_CALLLOG_ROOT_ITEM</source>
        <translation>All calls</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDRADIO_ANSWERRECORD</source>
        <translation>Received calls</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDRADIO_UNANSWERRECORD</source>
        <translation>Missed calls</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDRADIO_CALLRECORD</source>
        <translation>Dialled calls</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_CDLISTCTRL_NAME</source>
        <translation>Name/Number</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_TIME</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_TELETIME</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_CALLTYPE</source>
        <translation>Call type</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_VOICE</source>
        <translation>Voice call</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_VIDEO</source>
        <translation>Video call</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLUI_NONUMBER</source>
        <translation>Unknown number</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_LOG_COUNT</source>
        <translation>Calls</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_CDBTN_MAKECALL</source>
        <translation>Call back	Ctrl+D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_VIDEO_MAKECALL</source>
        <translation>Video call	Ctrl+Shift+D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_TB_SENDMSG</source>
        <translation>Send message	Ctrl+M</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_SAVENUMBER</source>
        <translation>Save number	Ctrl+S</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_DELETERECORD</source>
        <translation>Delete	Del</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_CLEARRECORD</source>
        <translation>Clear list	Ctrl+L</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_CDMENU_CALL</source>
        <translation>Call back	Ctrl+D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_Video_CALL</source>
        <translation>Video call	Ctrl+Shift+D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_SEND_MSG</source>
        <translation>Send message	Ctrl+M</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_SAVENUMBER</source>
        <translation>Save number	Ctrl+S</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_DELETE</source>
        <translation>Delete	Del</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_CLEAR</source>
        <translation>Clear list	Ctrl+L</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_PROMPT_CAPTION</source>
        <translation>Call log</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_MAKE_NEW_CALL_FAILED</source>
        <translation>This call has no number and cannot be called back.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_KORVAN_UI_DELETE_ITEM</source>
        <translation>Delete the selected calls?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_DELETE_FAILED</source>
        <translation>The device could not delete the calls. They are kept.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_CLEAR_FAILED</source>
        <translation>The device could not clear the list. Its calls are kept.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_CLEAR_PARTLY</source>
        <translation>The device cleared: %1. It could not clear: %2; those calls are kept.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_KORVAN_UI_CLEAR_ITEM</source>
        <translation>Delete every call of this list?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CANCEL</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_ACC_CALLKIND_TREE</source>
        <translation>Call kinds</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_CALLKIND_TREE_DESC</source>
        <translation>Chooses which calls the list shows</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_CALLLIST_DESC</source>
        <translation>Calls of the chosen kind, one row per call</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_PREVIEW</source>
        <translation>Call details</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_PREVIEW_DESC</source>
        <translation>Details of the selected call, or a summary of the list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_TOOLBAR</source>
        <translation>Call log commands</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_ACC_ROW_RECEIVED</source>
        <translation>Received call</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_MISSED</source>
        <translation>Missed call</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_DIALED</source>
        <translation>Dialled call</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_UNREAD</source>
        <translation>unread</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_DURATION</source>
        <translation>duration %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_NOT_ANSWERED</source>
        <translation>not answered</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_SEPARATOR</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_PREVIEW_UNDO</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_CUT</source>
        <translation>Cut</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_COPY</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_PASTE</source>
        <translation>Paste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_DELETE</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_SELECTALL</source>
        <translation>Select All</translation>
    </message>
</context>
</TS>
