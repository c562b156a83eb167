<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialBridgeHost</name>
    <message>
        <source>%1 fails the next %2 times with %3</source>
        <translation>%1 schlägt die nächsten %2 Male mit %3 fehl</translation>
    </message>
    <message>
        <source>%1 now always fails with %2</source>
        <translation>%1 schlägt jetzt immer mit %2 fehl</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Call log</source>
        <translation>&amp;Anrufliste</translation>
    </message>
    <message>
        <source>&amp;Duration:</source>
        <translation>&amp;Dauer:</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Nummer:</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>A call that comes in and is answered</source>
        <translation>Ein eingehender Anruf, der angenommen wird</translation>
    </message>
    <message>
        <source>A call that comes in and is not answered</source>
        <translation>Ein eingehender Anruf, der nicht angenommen wird</translation>
    </message>
    <message>
        <source>A call the user places</source>
        <translation>Ein Anruf, den der Benutzer tätigt</translation>
    </message>
    <message>
        <source>About DialBridge Call Log</source>
        <translation>Über DialBridge-Anrufliste</translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation>Argumente</translation>
    </message>
    <message>
        <source>Asked the call log to open list %1 from the call screen</source>
        <translation>Anrufliste gebeten, Liste %1 vom Anrufbildschirm zu öffnen</translation>
    </message>
    <message>
        <source>Asked the call log to show the missed calls</source>
        <translation>Anrufliste gebeten, die verpassten Anrufe zu zeigen</translation>
    </message>
    <message>
        <source>C&amp;onnection</source>
        <translation>&amp;Verbindung</translation>
    </message>
    <message>
        <source>Call log</source>
        <translation>Anrufliste</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Anrufe</translation>
    </message>
    <message>
        <source>Clear faults</source>
        <translation>Fehler aufheben</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Contact %1 removed</source>
        <translation>Kontakt %1 entfernt</translation>
    </message>
    <message>
        <source>Contact %1 saved as %2</source>
        <translation>Kontakt %1 als %2 gespeichert</translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation>Gerät verbunden</translation>
    </message>
    <message>
        <source>Device database: %1</source>
        <translation>Gerätedatenbank: %1</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Gerät getrennt</translation>
    </message>
    <message>
        <source>Device event %1 raised</source>
        <translation>Geräteereignis %1 ausgelöst</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>Abgewiesen</translation>
    </message>
    <message>
        <source>The network rejects the device</source>
        <translation>Das Netz weist das Gerät ab</translation>
    </message>
    <message>
        <source>Device service faults</source>
        <translation>Fehler des Gerätedienstes</translation>
    </message>
    <message>
        <source>Device service</source>
        <translation>Gerätedienst</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Device: connected</source>
        <translation>Gerät: verbunden</translation>
    </message>
    <message>
        <source>Device: disconnected</source>
        <translation>Gerät: getrennt</translation>
    </message>
    <message>
        <source>DialBridge Call Log</source>
        <translation>DialBridge-Anrufliste</translation>
    </message>
    <message>
        <source>DialBridge host %1 with the call log plug-in %2. The device panel simulates the modem; the journal shows what the call log asked of the host.</source>
        <translation>DialBridge-Host %1 mit dem Anruflisten-Plug-in %2. Das Gerätefeld simuliert das Modem; das Journal zeigt, worum die Anrufliste den Host gebeten hat.</translation>
    </message>
    <message>
        <source>Dialled</source>
        <translation>Gewählt</translation>
    </message>
    <message>
        <source>Dialled call to %1 stored</source>
        <translation>Gewählter Anruf an %1 gespeichert</translation>
    </message>
    <message>
        <source>Dialled calls</source>
        <translation>Gewählte Anrufe</translation>
    </message>
    <message>
        <source>Enter a number first</source>
        <translation>Zuerst eine Nummer eingeben</translation>
    </message>
    <message>
        <source>Enter the contact's number first</source>
        <translation>Zuerst die Nummer des Kontakts eingeben</translation>
    </message>
    <message>
        <source>Fail next</source>
        <translation>Fehlschlagen lassen</translation>
    </message>
    <message>
        <source>The next calls of this function fail with the status</source>
        <translation>Die nächsten Aufrufe dieser Funktion scheitern mit dem Status</translation>
    </message>
    <message>
        <source>Faults cleared</source>
        <translation>Fehler aufgehoben</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>Host and peers</source>
        <translation>Host und Partner</translation>
    </message>
    <message>
        <source>Incoming</source>
        <translation>Eingehend</translation>
    </message>
    <message>
        <source>Incoming call from %1 stored</source>
        <translation>Eingehender Anruf von %1 gespeichert</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Messaging available</source>
        <translation>Nachrichten verfügbar</translation>
    </message>
    <message>
        <source>Messaging unavailable</source>
        <translation>Nachrichten nicht verfügbar</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Verpasst</translation>
    </message>
    <message>
        <source>Missed call from %1 stored</source>
        <translation>Verpasster Anruf von %1 gespeichert</translation>
    </message>
    <message>
        <source>Missed calls</source>
        <translation>Verpasste Anrufe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>An empty name removes the contact</source>
        <translation>Ein leerer Name entfernt den Kontakt</translation>
    </message>
    <message>
        <source>Network available</source>
        <translation>Netz verfügbar</translation>
    </message>
    <message>
        <source>Network: available</source>
        <translation>Netz: verfügbar</translation>
    </message>
    <message>
        <source>Network: none</source>
        <translation>Netz: keines</translation>
    </message>
    <message>
        <source>No network</source>
        <translation>Kein Netz</translation>
    </message>
    <message>
        <source>No translation for %1</source>
        <translation>Keine Übersetzung für %1</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Number, or pick one</source>
        <translation>Nummer, oder eine auswählen</translation>
    </message>
    <message>
        <source>Open from call screen</source>
        <translation>Vom Anrufbildschirm öffnen</translation>
    </message>
    <message>
        <source>Open missed calls</source>
        <translation>Verpasste Anrufe öffnen</translation>
    </message>
    <message>
        <source>Peer</source>
        <translation>Partner</translation>
    </message>
    <message>
        <source>Phone book ready raised</source>
        <translation>Telefonbuch-bereit ausgelöst</translation>
    </message>
    <message>
        <source>Phone book ready</source>
        <translation>Telefonbuch bereit</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Telefonbuch</translation>
    </message>
    <message>
        <source>Plug-in: %1</source>
        <translation>Plug-in: %1</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Bereit.</translation>
    </message>
    <message>
        <source>Received calls</source>
        <translation>Angenommene Anrufe</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Anfrage</translation>
    </message>
    <message>
        <source>Requests to the call log</source>
        <translation>Anfragen an die Anrufliste</translation>
    </message>
    <message>
        <source>SIM ready</source>
        <translation>SIM bereit</translation>
    </message>
    <message>
        <source>SIM removed</source>
        <translation>SIM entfernt</translation>
    </message>
    <message>
        <source>Save contact</source>
        <translation>Kontakt speichern</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>Einstellungen: %1</translation>
    </message>
    <message>
        <source>Simulated device</source>
        <translation>Simuliertes Gerät</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Takes effect at the next start</source>
        <translation>Wirkt beim nächsten Start</translation>
    </message>
    <message>
        <source>The modem can place video calls</source>
        <translation>Das Modem kann Videoanrufe tätigen</translation>
    </message>
    <message>
        <source>The modem cannot place video calls</source>
        <translation>Das Modem kann keine Videoanrufe tätigen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Times:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>Unread missed calls: %1</source>
        <translation>Ungelesene verpasste Anrufe: %1</translation>
    </message>
    <message>
        <source>Video calls possible</source>
        <translation>Videoanrufe möglich</translation>
    </message>
    <message>
        <source>Video calls supported</source>
        <translation>Videoanrufe unterstützt</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Voice calls supported</source>
        <translation>Sprachanrufe unterstützt</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>always</source>
        <translation>immer</translation>
    </message>
    <message>
        <source>%1 older entries were dropped; the journal keeps the latest %2.</source>
        <translation>%1 ältere Einträge wurden verworfen; das Protokoll behält die letzten %2.</translation>
    </message>
    <message>
        <source>Withheld number</source>
        <translation>Rufnummer unterdrückt</translation>
    </message>
    <message>
        <source>Incoming and missed calls come without a number, as from a caller who hides it</source>
        <translation>Eingehende und verpasste Anrufe kommen ohne Nummer, wie von einem Anrufer, der sie unterdrückt</translation>
    </message>
    <message>
        <source>Incoming call from a withheld number stored</source>
        <translation>Eingehender Anruf mit unterdrückter Nummer gespeichert</translation>
    </message>
    <message>
        <source>Missed call from a withheld number stored</source>
        <translation>Verpasster Anruf mit unterdrückter Nummer gespeichert</translation>
    </message>
    <message>
        <source>Only incoming and missed calls can come from a withheld number</source>
        <translation>Nur eingehende und verpasste Anrufe können eine unterdrückte Nummer haben</translation>
    </message>
    <message>
        <source>The settings file could not be read (format error). It was kept as %1 and the default settings were written.</source>
        <translation>Die Einstellungsdatei konnte nicht gelesen werden (Formatfehler). Sie wurde als %1 aufbewahrt, und die Standardeinstellungen wurden geschrieben.</translation>
    </message>
</context>
</TS>
