<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialBridgeHost</name>
    <message>
        <location filename="../DevicePanel.cpp" line="+697"/>
        <source>%1 fails the next %2 times with %3</source>
        <translation>%1 schlägt die nächsten %2 Male mit %3 fehl</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1 now always fails with %2</source>
        <translation>%1 schlägt jetzt immer mit %2 fehl</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+291"/>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>&amp;Call log</source>
        <translation>&amp;Anrufliste</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-364"/>
        <source>&amp;Duration:</source>
        <translation>&amp;Dauer:</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-3"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-4"/>
        <source>&amp;Number:</source>
        <translation>&amp;Nummer:</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-4"/>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+11"/>
        <source>A call that comes in and is answered</source>
        <translation>Ein eingehender Anruf, der angenommen wird</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A call that comes in and is not answered</source>
        <translation>Ein eingehender Anruf, der nicht angenommen wird</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A call the user places</source>
        <translation>Ein Anruf, den der Benutzer tätigt</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+196"/>
        <source>About DialBridge Call Log</source>
        <translation>Über DialBridge-Anrufliste</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="+97"/>
        <source>Arguments</source>
        <translation>Argumente</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+342"/>
        <source>Asked the call log to open list %1 from the call screen</source>
        <translation>Anrufliste gebeten, Liste %1 vom Anrufbildschirm zu öffnen</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Asked the call log to show the missed calls</source>
        <translation>Anrufliste gebeten, die verpassten Anrufe zu zeigen</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-194"/>
        <source>C&amp;onnection</source>
        <translation>&amp;Verbindung</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Call log</source>
        <translation>Anrufliste</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-351"/>
        <source>Calls</source>
        <translation>Anrufe</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Clear faults</source>
        <translation>Fehler aufheben</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="+111"/>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+1"/>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+267"/>
        <source>Contact %1 removed</source>
        <translation>Kontakt %1 entfernt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contact %1 saved as %2</source>
        <translation>Kontakt %1 als %2 gespeichert</translation>
    </message>
    <message>
        <location line="-307"/>
        <location line="+261"/>
        <source>Device connected</source>
        <translation>Gerät verbunden</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+139"/>
        <source>Device database: %1</source>
        <translation>Gerätedatenbank: %1</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+0"/>
        <source>Device disconnected</source>
        <translation>Gerät getrennt</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Device event %1 raised</source>
        <translation>Geräteereignis %1 ausgelöst</translation>
    </message>
    <message>
        <location line="-266"/>
        <source>Rejected</source>
        <translation>Abgewiesen</translation>
    </message>
    <message>
        <location line="-21"/>
        <source> s</source>
        <extracomment>Seconds, after the duration&apos;s number.</extracomment>
        <translation> s</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The network rejects the device</source>
        <translation>Das Netz weist das Gerät ab</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Device service faults</source>
        <translation>Fehler des Gerätedienstes</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="-12"/>
        <source>Device service</source>
        <translation>Gerätedienst</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-30"/>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-4"/>
        <source>Device: connected</source>
        <translation>Gerät: verbunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device: disconnected</source>
        <translation>Gerät: getrennt</translation>
    </message>
    <message>
        <location line="-138"/>
        <source>DialBridge Call Log</source>
        <translation>DialBridge-Anrufliste</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The call history is read-only: %1 cannot be written. Calls are shown, but read marks, deletions and clearing are turned off.</source>
        <translation>Die Anrufliste ist schreibgeschützt: %1 kann nicht geschrieben werden. Anrufe werden angezeigt, aber Gelesen-Markierungen, Löschen und Leeren sind abgeschaltet.</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Network: none (SIM removed)</source>
        <translation>Netz: keins (SIM entfernt)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Network: none (device rejected)</source>
        <translation>Netz: keins (Gerät abgewiesen)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Network: none (no device)</source>
        <translation>Netz: keins (kein Gerät)</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The device database can only be read.</source>
        <translation>Die Gerätedatenbank kann nur gelesen werden.</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>DialBridge host %1 with the call log plug-in %2. The device panel simulates the modem; the journal shows what the call log asked of the host.</source>
        <translation>DialBridge-Host %1 mit dem Anruflisten-Plug-in %2. Das Gerätefeld simuliert das Modem; das Journal zeigt, worum die Anrufliste den Host gebeten hat.</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-6"/>
        <source>Dialled</source>
        <translation>Gewählt</translation>
    </message>
    <message>
        <location line="+188"/>
        <source>Dialled call to %1 stored</source>
        <translation>Gewählter Anruf an %1 gespeichert</translation>
    </message>
    <message>
        <location line="-157"/>
        <source>Dialled calls</source>
        <translation>Gewählte Anrufe</translation>
    </message>
    <message>
        <location line="+161"/>
        <source>Enter a number first</source>
        <translation>Zuerst eine Nummer eingeben</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>Enter the contact&apos;s number first</source>
        <translation>Zuerst die Nummer des Kontakts eingeben</translation>
    </message>
    <message>
        <location line="-263"/>
        <source>Fail next</source>
        <translation>Fehlschlagen lassen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The next calls of this function fail with the status</source>
        <translation>Die nächsten Aufrufe dieser Funktion scheitern mit dem Status</translation>
    </message>
    <message>
        <location line="+311"/>
        <source>%1 fails its next call with %2</source>
        <translation>%1 schlägt beim nächsten Aufruf mit %2 fehl</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Faults cleared</source>
        <translation>Fehler aufgehoben</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="-100"/>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Host and peers</source>
        <translation>Host und Partner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Journal of the host and peers</source>
        <translation>Journal des Hosts und der Peers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Journal of the device service</source>
        <translation>Journal des Gerätedienstes</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-372"/>
        <source>Incoming</source>
        <translation>Eingehend</translation>
    </message>
    <message>
        <location line="+190"/>
        <source>Incoming call from %1 stored</source>
        <translation>Eingehender Anruf von %1 gespeichert</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-200"/>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-176"/>
        <location line="+248"/>
        <source>Messaging available</source>
        <translation>Nachrichten verfügbar</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Messaging unavailable</source>
        <translation>Nachrichten nicht verfügbar</translation>
    </message>
    <message>
        <location line="-260"/>
        <source>Missed</source>
        <translation>Verpasst</translation>
    </message>
    <message>
        <location line="+189"/>
        <source>Missed call from %1 stored</source>
        <translation>Verpasster Anruf von %1 gespeichert</translation>
    </message>
    <message>
        <location line="-157"/>
        <source>Missed calls</source>
        <translation>Verpasste Anrufe</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An empty name removes the contact</source>
        <translation>Ein leerer Name entfernt den Kontakt</translation>
    </message>
    <message>
        <location line="-11"/>
        <location line="+232"/>
        <source>Network available</source>
        <translation>Netz verfügbar</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+114"/>
        <source>Network: available</source>
        <translation>Netz: verfügbar</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Network: none</source>
        <translation>Netz: keines</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+0"/>
        <source>No network</source>
        <translation>Kein Netz</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-65"/>
        <source>No translation for %1</source>
        <translation>Keine Übersetzung für %1</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-223"/>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <location line="-30"/>
        <source>Number, or pick one</source>
        <translation>Nummer, oder eine auswählen</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Open from call screen</source>
        <translation>Vom Anrufbildschirm öffnen</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Open missed calls</source>
        <translation>Verpasste Anrufe öffnen</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="-105"/>
        <source>Peer</source>
        <translation>Partner</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+302"/>
        <source>Phone book ready raised</source>
        <translation>Telefonbuch-bereit ausgelöst</translation>
    </message>
    <message>
        <location line="-305"/>
        <source>Phone book ready</source>
        <translation>Telefonbuch bereit</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Phone book</source>
        <translation>Telefonbuch</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+90"/>
        <source>Plug-in: %1</source>
        <translation>Plug-in: %1</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+34"/>
        <source>Ready.</source>
        <translation>Bereit.</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Received calls</source>
        <translation>Angenommene Anrufe</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="+1"/>
        <source>Request</source>
        <translation>Anfrage</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-6"/>
        <source>Requests to the call log</source>
        <translation>Anfragen an die Anrufliste</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>SIM ready</source>
        <translation>SIM bereit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM removed</source>
        <translation>SIM entfernt</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Save contact</source>
        <translation>Kontakt speichern</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+1"/>
        <source>Settings: %1</source>
        <translation>Einstellungen: %1</translation>
    </message>
    <message>
        <location line="-141"/>
        <source>Simulated device</source>
        <translation>Simuliertes Gerät</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="+4"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+14"/>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-17"/>
        <location line="+4"/>
        <source>Takes effect at the next start</source>
        <translation>Wirkt beim nächsten Start</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+211"/>
        <source>The modem can place video calls</source>
        <translation>Das Modem kann Videoanrufe tätigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The modem cannot place video calls</source>
        <translation>Das Modem kann keine Videoanrufe tätigen</translation>
    </message>
    <message>
        <location filename="../JournalModel.cpp" line="+51"/>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-211"/>
        <source>Times:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+135"/>
        <source>Unread missed calls: %1</source>
        <translation>Ungelesene verpasste Anrufe: %1</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-29"/>
        <source>Video calls possible</source>
        <translation>Videoanrufe möglich</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-112"/>
        <source>Video calls supported</source>
        <translation>Videoanrufe unterstützt</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-20"/>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-1"/>
        <source>Voice calls supported</source>
        <translation>Sprachanrufe unterstützt</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-1"/>
        <source>Voice</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>always</source>
        <translation>immer</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="+122"/>
        <source>%1 older entries were dropped; the journal keeps the latest %2.</source>
        <translation>%1 ältere Einträge wurden verworfen; das Protokoll behält die letzten %2.</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-41"/>
        <source>Withheld number</source>
        <translation>Rufnummer unterdrückt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incoming and missed calls come without a number, as from a caller who hides it</source>
        <translation>Eingehende und verpasste Anrufe kommen ohne Nummer, wie von einem Anrufer, der sie unterdrückt</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Contact&apos;s number</source>
        <translation>Nummer des Kontakts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contact&apos;s name</source>
        <translation>Name des Kontakts</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Function to fail</source>
        <translation>Fehlschlagende Funktion</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status of the fault</source>
        <translation>Status des Fehlers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Times the function fails</source>
        <translation>Wie oft die Funktion fehlschlägt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List to open</source>
        <translation>Zu öffnende Liste</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Armed faults</source>
        <translation>Gesetzte Fehler</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no database open</source>
        <translation>keine Datenbank geöffnet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid argument</source>
        <translation>ungültiges Argument</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>database error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>already open</source>
        <translation>bereits geöffnet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>timed out</source>
        <translation>Zeit überschritten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>busy</source>
        <translation>beschäftigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>in use by another process</source>
        <translation>von einem anderen Prozess benutzt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>damaged</source>
        <translation>beschädigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the database can only be read</source>
        <translation>die Datenbank kann nur gelesen werden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>failure</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>Incoming call from a withheld number stored</source>
        <translation>Eingehender Anruf mit unterdrückter Nummer gespeichert</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Missed call from a withheld number stored</source>
        <translation>Verpasster Anruf mit unterdrückter Nummer gespeichert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Only incoming and missed calls can come from a withheld number</source>
        <translation>Nur eingehende und verpasste Anrufe können eine unterdrückte Nummer haben</translation>
    </message>
    <message>
        <location line="+179"/>
        <source>%1 always fails with %2</source>
        <translation>%1 schlägt immer mit %2 fehl</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: its next call fails with %2</source>
        <translation>%1: der nächste Aufruf schlägt mit %2 fehl</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2 more calls fail with %3</source>
        <translation>%1: noch %2 Aufrufe schlagen mit %3 fehl</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No fault armed</source>
        <translation>Kein Fehler gesetzt</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+57"/>
        <source>The settings file could not be read (format error). It was kept as %1 and the default settings were written.</source>
        <translation>Die Einstellungsdatei konnte nicht gelesen werden (Formatfehler). Sie wurde als %1 aufbewahrt, und die Standardeinstellungen wurden geschrieben.</translation>
    </message>
    <message>
        <location filename="../HostSession.cpp" line="+245"/>
        <source>Device database damaged</source>
        <translation>Gerätedatenbank beschädigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The device database %1 is damaged or is not a device database, so the call history cannot be shown.

Move it aside (it is kept as %2) and start with an empty database?</source>
        <translation>Die Gerätedatenbank %1 ist beschädigt oder keine Gerätedatenbank, daher kann die Anrufliste nicht angezeigt werden.

Soll sie beiseitegelegt werden (sie bleibt als %2 erhalten) und mit einer leeren Datenbank begonnen werden?</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The device database %1 is in use by another program. Only one program can use it at a time: close the other one first.</source>
        <translation>Die Gerätedatenbank %1 wird von einem anderen Programm benutzt. Nur ein Programm kann sie zur selben Zeit benutzen: Schließen Sie zuerst das andere.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The device database %1 is in use by another program (%2). Only one program can use it at a time: close the other one first.</source>
        <translation>Die Gerätedatenbank %1 wird von einem anderen Programm benutzt (%2). Nur ein Programm kann sie zur selben Zeit benutzen: Schließen Sie zuerst das andere.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>DialBridge is already running</source>
        <translation>DialBridge läuft bereits</translation>
    </message>
    <message>
        <location filename="../../peers/AddressBookPeer.cpp" line="+55"/>
        <source>Save number</source>
        <translation>Nummer speichern</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+5"/>
        <source>Number:</source>
        <translation>Nummer:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location filename="../../peers/MessagingPeer.cpp" line="+33"/>
        <source>New message</source>
        <translation>Neue Nachricht</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Message:</source>
        <translation>Nachricht:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <location filename="../../peers/StatusBarPeer.cpp" line="+46"/>
        <source>Network: %1 | Missed calls: %2</source>
        <translation>Netz: %1 | Verpasste Anrufe: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>available</source>
        <translation>verfügbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unavailable</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <location filename="../ModemHost.cpp" line="+155"/>
        <source>No modem: ModemManager is not running or drives no modem.</source>
        <translation>Kein Modem: ModemManager läuft nicht oder steuert kein Modem.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The modem is not registered with a network.</source>
        <translation>Das Modem ist nicht in einem Netz angemeldet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The modem cannot send messages.</source>
        <translation>Das Modem kann keine Nachrichten senden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The modem places voice calls only.</source>
        <translation>Das Modem tätigt nur Sprachanrufe.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The modem refused: %1</source>
        <translation>Das Modem hat abgelehnt: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>There is no number to send to.</source>
        <translation>Es gibt keine Nummer, an die gesendet werden kann.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The request failed (status %1).</source>
        <translation>Die Anfrage ist fehlgeschlagen (Status %1).</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Message not sent</source>
        <translation>Nachricht nicht gesendet</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Call not placed</source>
        <translation>Anruf nicht getätigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The message to %1 was not sent.</source>
        <translation>Die Nachricht an %1 wurde nicht gesendet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The call to %1 was not placed.</source>
        <translation>Der Anruf an %1 wurde nicht getätigt.</translation>
    </message>
    <message>
        <location filename="../ModemPanel.cpp" line="+26"/>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No SIM card</source>
        <translation>Keine SIM-Karte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Locked (PIN or PUK needed)</source>
        <translation>Gesperrt (PIN oder PUK nötig)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Registered with a network</source>
        <translation>In einem Netz angemeldet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Enabled, not registered</source>
        <translation>Eingeschaltet, nicht angemeldet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disabled</source>
        <translation>Ausgeschaltet</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No modem: the system bus cannot be reached (%1)</source>
        <translation>Kein Modem: der Systembus ist nicht erreichbar (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No modem: ModemManager is not running</source>
        <translation>Kein Modem: ModemManager läuft nicht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No modem</source>
        <translation>Kein Modem</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The modem has no SIM card</source>
        <translation>Das Modem hat keine SIM-Karte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The SIM card is locked</source>
        <translation>Die SIM-Karte ist gesperrt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The modem or its SIM card failed</source>
        <translation>Das Modem oder seine SIM-Karte ist ausgefallen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Modem ready</source>
        <translation>Modem bereit</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The modem has no network</source>
        <translation>Das Modem hat kein Netz</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Modem:</source>
        <translation>Modem:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>State:</source>
        <translation>Zustand:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Operator:</source>
        <translation>Netzbetreiber:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signal:</source>
        <translation>Signal:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM:</source>
        <translation>SIM:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
</TS>
