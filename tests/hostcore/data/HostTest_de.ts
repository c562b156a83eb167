<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>HostTest</name>
    <message>
        <source>IDS_CALL</source>
        <translation>Zurückrufen&#9;Ctrl+R</translation>
    </message>
    <message>
        <source>IDS_PLAIN</source>
        <translation>Nur Text</translation>
    </message>
    <message>
        <source>IDS_TAB_ONLY</source>
        <translation>Nur Tab&#9;</translation>
    </message>
    <message>
        <source>IDS_OK</source>
        <translation>Jawohl</translation>
    </message>
    <message>
        <source>IDS_CANCEL</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>IDS_TIP_CALL</source>
        <translation>Zurückrufen</translation>
    </message>
    <message>
        <source>IDS_TIP_VIDEO</source>
        <translation>Videoanruf</translation>
    </message>
    <message>
        <source>IDS_TIP_SMS</source>
        <translation>Nachricht senden</translation>
    </message>
    <message>
        <source>IDS_TIP_SAVE</source>
        <translation>Nummer speichern</translation>
    </message>
    <message>
        <source>IDS_TIP_DELETE</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>IDS_TIP_CLEAR</source>
        <translation>Leeren</translation>
    </message>
</context>
</TS>
