<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CallLogUIPlugin</name>
    <message>
        <location filename="../src/CallLogUIPlugin/CallLogKeys.cpp" line="+12"/>
        <source>IDS_CALLLOG_ROOT_ITEM</source>
        <translation>Alle Anrufe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDRADIO_ANSWERRECORD</source>
        <translation>Angenommene Anrufe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDRADIO_UNANSWERRECORD</source>
        <translation>Verpasste Anrufe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDRADIO_CALLRECORD</source>
        <translation>Gewählte Anrufe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_CDLISTCTRL_NAME</source>
        <translation>Kontakt/Nummer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_TIME</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_TELETIME</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_CALLTYPE</source>
        <translation>Anrufart</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_VOICE</source>
        <translation>Sprachanruf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_VIDEO</source>
        <translation>Videoanruf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLUI_NONUMBER</source>
        <translation>Unbekannte Nummer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_LOG_COUNT</source>
        <translation>Anrufe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_CDBTN_MAKECALL</source>
        <translation>Zurückrufen	Ctrl+R</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_VIDEO_MAKECALL</source>
        <translation>Videoanruf	Ctrl+Shift+R</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_TB_SENDMSG</source>
        <translation>Nachricht senden	Ctrl+N</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_SAVENUMBER</source>
        <translation>Nummer speichern	Ctrl+S</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_DELETERECORD</source>
        <translation>Löschen	Del</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_CLEARRECORD</source>
        <translation>Liste leeren	Ctrl+L</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_CDMENU_CALL</source>
        <translation>Zurückrufen	Ctrl+R</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_Video_CALL</source>
        <translation>Videoanruf	Ctrl+Shift+R</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_SEND_MSG</source>
        <translation>Nachricht senden	Ctrl+N</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_SAVENUMBER</source>
        <translation>Nummer speichern	Ctrl+S</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_DELETE</source>
        <translation>Löschen	Del</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_CLEAR</source>
        <translation>Liste leeren	Ctrl+L</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_PROMPT_CAPTION</source>
        <translation>Anrufliste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_MAKE_NEW_CALL_FAILED</source>
        <translation>Dieser Anruf hat keine Nummer und kann nicht zurückgerufen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_KORVAN_UI_DELETE_ITEM</source>
        <translation>Die ausgewählten Anrufe löschen?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_DELETE_FAILED</source>
        <translation>Das Gerät konnte die Anrufe nicht löschen. Sie bleiben erhalten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_CLEAR_FAILED</source>
        <translation>Das Gerät konnte die Liste nicht leeren. Ihre Anrufe bleiben erhalten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_CLEAR_PARTLY</source>
        <translation>Das Gerät hat geleert: %1. Nicht leeren konnte es: %2; diese Anrufe bleiben erhalten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_KORVAN_UI_CLEAR_ITEM</source>
        <translation>Alle Anrufe dieser Liste löschen?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CANCEL</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_ACC_CALLKIND_TREE</source>
        <translation>Anrufarten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_CALLKIND_TREE_DESC</source>
        <translation>Wählt, welche Anrufe die Liste zeigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_CALLLIST_DESC</source>
        <translation>Anrufe der gewählten Art, eine Zeile je Anruf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_PREVIEW</source>
        <translation>Anrufdetails</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_PREVIEW_DESC</source>
        <translation>Details des gewählten Anrufs oder eine Übersicht der Liste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_TOOLBAR</source>
        <translation>Befehle der Anrufliste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_ACC_ROW_RECEIVED</source>
        <translation>Angenommener Anruf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_MISSED</source>
        <translation>Verpasster Anruf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_DIALED</source>
        <translation>Gewählter Anruf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_UNREAD</source>
        <translation>ungelesen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_DURATION</source>
        <translation>Dauer %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_NOT_ANSWERED</source>
        <translation>nicht angenommen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_SEPARATOR</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_PREVIEW_UNDO</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_CUT</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_COPY</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_PASTE</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_DELETE</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_SELECTALL</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
</TS>
