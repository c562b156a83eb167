<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>HostTest</name>
    <message>
        <source>IDS_CALL</source>
        <translation>Call back&#9;Ctrl+D</translation>
    </message>
    <message>
        <source>IDS_PLAIN</source>
        <translation>Plain text</translation>
    </message>
    <message>
        <source>IDS_TAB_ONLY</source>
        <translation>Tab only&#9;</translation>
    </message>
    <message>
        <source>IDS_OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>IDS_CANCEL</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>IDS_TIP_CALL</source>
        <translation>Call back</translation>
    </message>
    <message>
        <source>IDS_TIP_VIDEO</source>
        <translation>Video call</translation>
    </message>
    <message>
        <source>IDS_TIP_SMS</source>
        <translation>Send message</translation>
    </message>
    <message>
        <source>IDS_TIP_SAVE</source>
        <translation>Save number</translation>
    </message>
    <message>
        <source>IDS_TIP_DELETE</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>IDS_TIP_CLEAR</source>
        <translation>Clear</translation>
    </message>
</context>
</TS>
