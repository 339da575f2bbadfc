<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
    <context>
        <name>AspectWords</name>
        <message>
            <source>conjunction</source>
            <translation>Konjunktion</translation>
        </message>
        <message>
            <source>sextile</source>
            <translation>Sextil</translation>
        </message>
        <message>
            <source>square</source>
            <translation>Quadrat</translation>
        </message>
        <message>
            <source>trine</source>
            <translation>Trigon</translation>
        </message>
        <message>
            <source>opposition</source>
            <translation>Opposition</translation>
        </message>
        <message>
            <source>quincunx</source>
            <translation>Quincunx</translation>
        </message>
        <message>
            <source>%1 and %2</source>
            <translation>%1 und %2</translation>
        </message>
        <message>
            <source>Ascendant</source>
            <translation>Aszendent</translation>
        </message>
        <message>
            <source>MC</source>
            <translation>MC</translation>
        </message>
        <message>
            <source>%1 %2 %3</source>
            <translation>%1 %2 %3</translation>
        </message>
        <message>
            <source>%1, orb %2, exact</source>
            <translation>%1, Orbis %2, exakt</translation>
        </message>
        <message>
            <source>%1, orb %2, applying</source>
            <translation>%1, Orbis %2, applikativ</translation>
        </message>
        <message>
            <source>%1, orb %2, separating</source>
            <translation>%1, Orbis %2, separativ</translation>
        </message>
        <message>
            <source>Grand trine: %1</source>
            <translation>Großes Trigon: %1</translation>
        </message>
        <message>
            <source>T-square: %1 opposite %2, both square %3</source>
            <translation>T-Quadrat: %1 in Opposition zu %2, beide im Quadrat zu %3</translation>
        </message>
        <message>
            <source>Grand cross: %1 opposite %2 and %3 opposite %4, each square the other two</source>
            <translation>Großes Kreuz: %1 in Opposition zu %2 und %3 in Opposition zu %4, jeder im Quadrat zu den beiden anderen</translation>
        </message>
        <message>
            <source>Yod: %1 sextile %2, both quincunx %3</source>
            <translation>Yod: %1 im Sextil zu %2, beide im Quincunx zu %3</translation>
        </message>
        <message>
            <source>Stellium in %1: %2</source>
            <translation>Stellium im Zeichen %1: %2</translation>
        </message>
        <message>
            <source>retrograde</source>
            <translation>rückläufig</translation>
        </message>
        <message>
            <source>stationary</source>
            <translation>stationär</translation>
        </message>
        <message>
            <source>R</source>
            <translation>R</translation>
        </message>
        <message>
            <source>St</source>
            <translation>St</translation>
        </message>
    </context>
    <context>
        <name>ChartWords</name>
        <message>
            <source>Aries</source>
            <translation>Widder</translation>
        </message>
        <message>
            <source>Taurus</source>
            <translation>Stier</translation>
        </message>
        <message>
            <source>Gemini</source>
            <translation>Zwillinge</translation>
        </message>
        <message>
            <source>Cancer</source>
            <translation>Krebs</translation>
        </message>
        <message>
            <source>Leo</source>
            <translation>Löwe</translation>
        </message>
        <message>
            <source>Virgo</source>
            <translation>Jungfrau</translation>
        </message>
        <message>
            <source>Libra</source>
            <translation>Waage</translation>
        </message>
        <message>
            <source>Scorpio</source>
            <translation>Skorpion</translation>
        </message>
        <message>
            <source>Sagittarius</source>
            <translation>Schütze</translation>
        </message>
        <message>
            <source>Capricorn</source>
            <translation>Steinbock</translation>
        </message>
        <message>
            <source>Aquarius</source>
            <translation>Wassermann</translation>
        </message>
        <message>
            <source>Pisces</source>
            <translation>Fische</translation>
        </message>
        <message>
            <source>Sun</source>
            <translation>Sonne</translation>
        </message>
        <message>
            <source>Moon</source>
            <translation>Mond</translation>
        </message>
        <message>
            <source>Mercury</source>
            <translation>Merkur</translation>
        </message>
        <message>
            <source>Venus</source>
            <translation>Venus</translation>
        </message>
        <message>
            <source>Mars</source>
            <translation>Mars</translation>
        </message>
        <message>
            <source>Jupiter</source>
            <translation>Jupiter</translation>
        </message>
        <message>
            <source>Saturn</source>
            <translation>Saturn</translation>
        </message>
        <message>
            <source>Uranus</source>
            <translation>Uranus</translation>
        </message>
        <message>
            <source>Neptune</source>
            <translation>Neptun</translation>
        </message>
        <message>
            <source>Pluto</source>
            <translation>Pluto</translation>
        </message>
        <message>
            <source>January</source>
            <translation>Januar</translation>
        </message>
        <message>
            <source>February</source>
            <translation>Februar</translation>
        </message>
        <message>
            <source>March</source>
            <translation>März</translation>
        </message>
        <message>
            <source>April</source>
            <translation>April</translation>
        </message>
        <message>
            <source>May</source>
            <translation>Mai</translation>
        </message>
        <message>
            <source>June</source>
            <translation>Juni</translation>
        </message>
        <message>
            <source>July</source>
            <translation>Juli</translation>
        </message>
        <message>
            <source>August</source>
            <translation>August</translation>
        </message>
        <message>
            <source>September</source>
            <translation>September</translation>
        </message>
        <message>
            <source>October</source>
            <translation>Oktober</translation>
        </message>
        <message>
            <source>November</source>
            <translation>November</translation>
        </message>
        <message>
            <source>December</source>
            <translation>Dezember</translation>
        </message>
        <message>
            <source>%1 %2 %3, %4</source>
            <comment>day, month, year, time</comment>
            <translation>%1. %2 %3, %4</translation>
        </message>
        <message>
            <source>Not Present</source>
            <translation>Nicht vorhanden</translation>
        </message>
        <message>
            <source>The classic formula gives here the point of the zodiac setting in the west; the point rising in the east, the true ascendant, is in %1.</source>
            <translation>Die klassische Formel ergibt hier den im Westen untergehenden Punkt des Tierkreises; der im Osten aufgehende Punkt, der wahre Aszendent, liegt im Zeichen %1.</translation>
        </message>
        <message>
            <source>The Sun lies within %1 of the boundary between %2 and %3, the accuracy of its position: it may be in %3.</source>
            <translation>Die Sonne steht bis auf %1 an der Grenze zwischen %2 und %3, so genau ist ihre Position bekannt: Sie kann im Zeichen %3 stehen.</translation>
        </message>
        <message>
            <source>The Moon lies within %1 of the boundary between %2 and %3, the accuracy of its position: it may be in %3.</source>
            <translation>Der Mond steht bis auf %1 an der Grenze zwischen %2 und %3, so genau ist seine Position bekannt: Er kann im Zeichen %3 stehen.</translation>
        </message>
        <message>
            <source>The ascendant lies within %1 of the boundary between %2 and %3, the accuracy of its position: it may be in %3.</source>
            <translation>Der Aszendent liegt bis auf %1 an der Grenze zwischen %2 und %3, so genau ist seine Position bekannt: Er kann im Zeichen %3 liegen.</translation>
        </message>
        <message>
            <source>%1 lies within %2 of the boundary between %3 and %4, the accuracy of its position: it may be in %4.</source>
            <translation>%1 steht bis auf %2 an der Grenze zwischen %3 und %4, so genau ist die Position bekannt: Die Stellung kann im Zeichen %4 sein.</translation>
        </message>
    </context>
    <context>
        <name>FindPlaceDialog</name>
        <message>
            <source>%1:%2 on %3 %4 %5</source>
            <comment>hour, minute, day, month, year</comment>
            <translation>%1:%2 Uhr am %3. %4 %5</translation>
        </message>
        <message>
            <source>This computer's time-zone data does not know %1; the zone was left as it was.</source>
            <translation>Die Zeitzonendaten dieses Computers kennen %1 nicht; die Zeitzone blieb unverändert.</translation>
        </message>
        <message>
            <source>%1 did not exist in %2: the clocks were put forward that night. Was the time read by the clocks before the change or after it? Choose below.</source>
            <translation>%1 gab es in %2 nicht: In dieser Nacht wurden die Uhren vorgestellt. Wurde die Zeit nach den Uhren vor oder nach der Umstellung abgelesen? Wählen Sie unten.</translation>
        </message>
        <message>
            <source>%1 happened twice in %2: the clocks were put back that night. Was the birth the first time or the second? Choose below.</source>
            <translation>%1 gab es in %2 zweimal: In dieser Nacht wurden die Uhren zurückgestellt. War die Geburt beim ersten oder beim zweiten Mal? Wählen Sie unten.</translation>
        </message>
        <message>
            <source>%1, daylight saving in force: %2</source>
            <translation>%1, Sommerzeit in Kraft: %2</translation>
        </message>
        <message>
            <source>%1, no daylight saving: %2</source>
            <translation>%1, keine Sommerzeit: %2</translation>
        </message>
    </context>
    <context>
        <name>Messages</name>
        <message>
            <source>Please Enter Name</source>
            <translation>Bitte einen Namen eingeben</translation>
        </message>
        <message>
            <source>Please Enter Value Between 0 And 179 in the Degree of Longitude</source>
            <translation>Bitte bei den Längengraden einen Wert zwischen 0 und 179 eingeben</translation>
        </message>
        <message>
            <source>Please Enter Value Between 0 And 59 in the  Minute of Longitude</source>
            <translation>Bitte bei den Längenminuten einen Wert zwischen 0 und 59 eingeben</translation>
        </message>
        <message>
            <source>Please Enter Value Between 0 And 89 in the Degree of Latitude</source>
            <translation>Bitte bei den Breitengraden einen Wert zwischen 0 und 89 eingeben</translation>
        </message>
        <message>
            <source>Please Enter Value Between 0 And 59 in the  Minute of Latitude</source>
            <translation>Bitte bei den Breitenminuten einen Wert zwischen 0 und 59 eingeben</translation>
        </message>
        <message>
            <source>Please Enter Correct Date Or Month!</source>
            <translation>Bitte ein gültiges Datum oder einen gültigen Monat eingeben!</translation>
        </message>
        <message>
            <source>Please Enter Correct Date Or Month !</source>
            <translation>Bitte ein gültiges Datum oder einen gültigen Monat eingeben!</translation>
        </message>
        <message>
            <source>Only Numbers Are Accepted</source>
            <translation>Nur Ziffern sind erlaubt</translation>
        </message>
        <message>
            <source>Please Enter only Letters</source>
            <translation>Bitte nur Buchstaben eingeben</translation>
        </message>
        <message>
            <source>Please Enter City</source>
            <translation>Bitte einen Ort eingeben</translation>
        </message>
        <message>
            <source>Please Enter State</source>
            <translation>Bitte ein Bundesland oder eine Region eingeben</translation>
        </message>
        <message>
            <source>Please Enter Country</source>
            <translation>Bitte ein Land eingeben</translation>
        </message>
        <message>
            <source>Please Check The File.</source>
            <translation>Bitte die Datei prüfen.</translation>
        </message>
        <message>
            <source>The reading could not be saved.</source>
            <translation>Die Deutung konnte nicht gespeichert werden.</translation>
        </message>
        <message>
            <source>Application is already running</source>
            <translation>Das Programm läuft bereits</translation>
        </message>
        <message>
            <source>There maybe an update to this software available<byte value="xd" />Do you want to check for an update?</source>
            <translation>Für dieses Programm gibt es vielleicht eine neuere Version</translation>
        </message>
        <message>
            <source>The built-in browser could not be started.</source>
            <translation>Der eingebaute Browser konnte nicht gestartet werden.</translation>
        </message>
        <message>
            <source>Quillora cannot tell whether another copy of it is running: its socket's place, %1, is taken by a folder. Remove that folder, then start Quillora again.</source>
            <translation>Quillora kann nicht feststellen, ob bereits eine andere Kopie läuft: Der Platz seines Sockets, %1, ist von einem Ordner belegt. Entfernen Sie diesen Ordner und starten Sie Quillora dann erneut.</translation>
        </message>
    </context>
    <context>
        <name>PositionSource</name>
        <message>
            <source>Sky Positions (Swiss Ephemeris)</source>
            <translation>Himmelspositionen (Swiss Ephemeris)</translation>
        </message>
        <message>
            <source>Classic Positions (Earlier Formulas)</source>
            <translation>Klassische Positionen (frühere Formeln)</translation>
        </message>
        <message>
            <source>Positions: the sky as it stood (Swiss Ephemeris)</source>
            <translation>Positionen: der Himmel, wie er stand (Swiss Ephemeris)</translation>
        </message>
        <message>
            <source>Positions: the sky as it stood (Swiss Ephemeris, built-in Moshier theory: data files not found)</source>
            <translation>Positionen: der Himmel, wie er stand (Swiss Ephemeris, eingebaute Moshier-Theorie: Datendateien nicht gefunden)</translation>
        </message>
        <message>
            <source>Positions: classic formulas (Sun and planets for the year 2000)</source>
            <translation>Positionen: klassische Formeln (Sonne und Planeten für das Jahr 2000)</translation>
        </message>
    </context>
    <context>
        <name>Wheel</name>
        <message>
            <source>Asc</source>
            <translation>AC</translation>
        </message>
        <message>
            <source>MC</source>
            <translation>MC</translation>
        </message>
    </context>
    <context>
        <name>quillora</name>
        <message>
            <source>The report could not be printed.</source>
            <translation>Der Bericht konnte nicht gedruckt werden.</translation>
        </message>
        <message>
            <source>the name</source>
            <translation>der Name</translation>
        </message>
        <message>
            <source>the city</source>
            <translation>der Ort</translation>
        </message>
        <message>
            <source>the state</source>
            <translation>das Bundesland</translation>
        </message>
        <message>
            <source>the country</source>
            <translation>das Land</translation>
        </message>
        <message>
            <source>%1 and %2</source>
            <translation>%1 und %2</translation>
        </message>
        <message>
            <source>%1, %2</source>
            <translation>%1, %2</translation>
        </message>
        <message>
            <source>Some characters of %1 cannot be stored in a saved reading and will be left out. Save anyway?</source>
            <translation>Einige Zeichen von „%1“ lassen sich in einer gespeicherten Deutung nicht ablegen und werden weggelassen. Trotzdem speichern?</translation>
        </message>
        <message>
            <source>%1 of %2</source>
            <translation>%1 von %2</translation>
        </message>
        <message>
            <source>There is no page %1 to print: the report has one page.</source>
            <translation>Es gibt keine Seite %1 zu drucken: Der Bericht hat eine Seite.</translation>
        </message>
        <message>
            <source>There is no page %1 to print: the report has %2 pages.</source>
            <translation>Es gibt keine Seite %1 zu drucken: Der Bericht hat %2 Seiten.</translation>
        </message>
        <message>
            <source>Export PDF</source>
            <translation>Als PDF exportieren</translation>
        </message>
        <message>
            <source>PDF files (*.pdf)</source>
            <translation>PDF-Dateien (*.pdf)</translation>
        </message>
        <message>
            <source>The PDF file could not be written.</source>
            <translation>Die PDF-Datei konnte nicht geschrieben werden.</translation>
        </message>
        <message>
            <source>The user guide could not be opened: no program to show web pages was found. The guide is the file
%1</source>
            <translation>Das Benutzerhandbuch konnte nicht geöffnet werden: Es wurde kein Programm zum Anzeigen von Webseiten gefunden. Das Handbuch ist die Datei
%1</translation>
        </message>
    </context>
    <context>
        <name>quillora::AboutBox</name>
        <message>
            <source>Program icon</source>
            <translation>Programmsymbol</translation>
        </message>
        <message>
            <source>Quillora shows your major life themes in life. The life themes show the areas or fields in which you are interested in and will succeed. It also shows your ambitions and goals in life. It shows your true purpose in this lifetime.</source>
            <translation>Quillora zeigt Ihre großen Lebensthemen: die Bereiche, die Sie interessieren und in denen Sie Erfolg haben werden, Ihre Ambitionen und Ziele und Ihre wahre Bestimmung in diesem Leben.</translation>
        </message>
        <message>
            <source>Visit our web site</source>
            <translation>Unsere Website besuchen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Place data: GeoNames (geonames.org), CC BY 4.0. Time‑zone boundaries: timezone-boundary-builder, © OpenStreetMap contributors, ODbL 1.0. Positions of the sky: the Swiss Ephemeris, © Astrodienst AG, AGPL 3.0.</source>
            <translation>Ortsdaten: GeoNames (geonames.org), CC BY 4.0. Zeitzonengrenzen: timezone-boundary-builder, © OpenStreetMap-Mitwirkende, ODbL 1.0. Positionen des Himmels: die Swiss Ephemeris, © Astrodienst AG, AGPL 3.0.</translation>
        </message>
        <message>
            <source>Copyright © 2026 The Quillora developers. Quillora is free software: you may share and change it under the terms of the GNU General Public License, version 3 or (at your option) any later version; together with the Swiss Ephemeris it follows both licences. It comes with ABSOLUTELY NO WARRANTY, to the extent permitted by law.</source>
            <translation>Copyright © 2026 Die Quillora-Entwickler. Quillora ist freie Software: Sie dürfen sie unter den Bedingungen der GNU General Public License, Version 3 oder (nach Ihrer Wahl) jeder späteren Version, weitergeben und verändern; zusammen mit der Swiss Ephemeris folgt sie beiden Lizenzen. Sie kommt OHNE JEDE GEWÄHRLEISTUNG, soweit gesetzlich zulässig.</translation>
        </message>
        <message>
            <source>License</source>
            <translation>Lizenz</translation>
        </message>
        <message>
            <source>Quillora License</source>
            <translation>Quillora-Lizenz</translation>
        </message>
        <message>
            <source>License text</source>
            <translation>Lizenztext</translation>
        </message>
    </context>
    <context>
        <name>quillora::HelpMenu</name>
        <message>
            <source>&amp;Help</source>
            <translation>&amp;Hilfe</translation>
        </message>
        <message>
            <source>&amp;Online Help</source>
            <translation>&amp;Online-Hilfe</translation>
        </message>
        <message>
            <source>&amp;Visit Us Online</source>
            <translation>&amp;Website besuchen</translation>
        </message>
        <message>
            <source>Check for Software &amp;Update</source>
            <translation>Nach &amp;Aktualisierung suchen</translation>
        </message>
        <message>
            <source>&amp;About Software</source>
            <translation>&amp;Über das Programm</translation>
        </message>
    </context>
    <context>
        <name>quillora::InputWindow</name>
        <message>
            <source>Deg</source>
            <translation>Grad</translation>
        </message>
        <message>
            <source>Min</source>
            <translation>Min</translation>
        </message>
        <message>
            <source>Do you know your Life Theme? Do you know your calling in life? Which areas of life interest you? What should you focus on? Know more with Quillora software.</source>
            <translation>Kennen Sie Ihr Lebensthema? Kennen Sie Ihre Berufung? Welche Lebensbereiche interessieren Sie? Worauf sollten Sie sich konzentrieren? Mehr erfahren Sie mit Quillora.</translation>
        </message>
        <message>
            <source>&amp;Calendar...</source>
            <translation>&amp;Kalender...</translation>
        </message>
        <message>
            <source>Choose the date of birth on a calendar</source>
            <translation>Geburtsdatum im Kalender wählen</translation>
        </message>
        <message>
            <source>&amp;Name</source>
            <translation>&amp;Name</translation>
        </message>
        <message>
            <source>&amp;Date of Birth</source>
            <translation>Geb&amp;urtsdatum</translation>
        </message>
        <message>
            <source>Month</source>
            <translation>Monat</translation>
        </message>
        <message>
            <source>Day</source>
            <translation>Tag</translation>
        </message>
        <message>
            <source>Year</source>
            <translation>Jahr</translation>
        </message>
        <message>
            <source>HH:MM:SS</source>
            <translation>HH:MM:SS</translation>
        </message>
        <message>
            <source>&amp;Time of Birth</source>
            <translation>Geburts&amp;zeit</translation>
        </message>
        <message>
            <source>Hour</source>
            <translation>Stunde</translation>
        </message>
        <message>
            <source>Minute</source>
            <translation>Minute</translation>
        </message>
        <message>
            <source>Second</source>
            <translation>Sekunde</translation>
        </message>
        <message>
            <source>Cit&amp;y</source>
            <translation>&amp;Ort</translation>
        </message>
        <message>
            <source>&amp;State</source>
            <translation>&amp;Bundesland</translation>
        </message>
        <message>
            <source>Co&amp;untry</source>
            <translation>&amp;Land</translation>
        </message>
        <message>
            <source>Month of birth</source>
            <translation>Geburtsmonat</translation>
        </message>
        <message>
            <source>Day of birth</source>
            <translation>Geburtstag</translation>
        </message>
        <message>
            <source>Year of birth</source>
            <translation>Geburtsjahr</translation>
        </message>
        <message>
            <source>Hour of birth</source>
            <translation>Geburtsstunde</translation>
        </message>
        <message>
            <source>Hours, 0 to 23</source>
            <translation>Stunden, 0 bis 23</translation>
        </message>
        <message>
            <source>Minute of birth</source>
            <translation>Geburtsminute</translation>
        </message>
        <message>
            <source>Second of birth</source>
            <translation>Geburtssekunde</translation>
        </message>
        <message>
            <source>Longitude</source>
            <translation>Länge</translation>
        </message>
        <message>
            <source>East</source>
            <translation>Ost</translation>
        </message>
        <message>
            <source>West</source>
            <translation>West</translation>
        </message>
        <message>
            <source>Latitude</source>
            <translation>Breite</translation>
        </message>
        <message>
            <source>North</source>
            <translation>Nord</translation>
        </message>
        <message>
            <source>South</source>
            <translation>Süd</translation>
        </message>
        <message>
            <source>Longitude degrees</source>
            <translation>Längengrade</translation>
        </message>
        <message>
            <source>Longitude minutes</source>
            <translation>Längenminuten</translation>
        </message>
        <message>
            <source>Minutes of longitude, 0 to 59</source>
            <translation>Längenminuten, 0 bis 59</translation>
        </message>
        <message>
            <source>Latitude degrees</source>
            <translation>Breitengrade</translation>
        </message>
        <message>
            <source>Latitude minutes</source>
            <translation>Breitenminuten</translation>
        </message>
        <message>
            <source>Minutes of latitude, 0 to 59</source>
            <translation>Breitenminuten, 0 bis 59</translation>
        </message>
        <message>
            <source>Zone</source>
            <translation>Zeitzone</translation>
        </message>
        <message>
            <source>Daylight Saving Time</source>
            <translation>Sommerzeit</translation>
        </message>
        <message>
            <source>Time zone</source>
            <translation>Zeitzone</translation>
        </message>
        <message>
            <source>Get My Quillora Reading</source>
            <translation>Meine Quillora-Deutung erstellen</translation>
        </message>
        <message>
            <source>&amp;Open Previously Saved Reading</source>
            <translation>Gespeicherte Deutung ö&amp;ffnen</translation>
        </message>
        <message>
            <source>Click Here To Find Latitude &amp;&amp; Longitude</source>
            <translation>Hier klicken, um Länge &amp;&amp; Breite zu finden</translation>
        </message>
        <message>
            <source>Find &amp;Place...</source>
            <translation>Ort &amp;suchen...</translation>
        </message>
        <message>
            <source>Visit our web site</source>
            <translation>Unsere Website besuchen</translation>
        </message>
        <message>
            <source>Opens the web site in your browser</source>
            <translation>Öffnet die Website im Browser</translation>
        </message>
        <message>
            <source>&amp;File</source>
            <translation>&amp;Datei</translation>
        </message>
        <message>
            <source>Open &amp;Recent</source>
            <translation>&amp;Zuletzt geöffnet</translation>
        </message>
        <message>
            <source>E&amp;xit</source>
            <translation>&amp;Beenden</translation>
        </message>
        <message>
            <source>Opt&amp;ions</source>
            <translation>O&amp;ptionen</translation>
        </message>
        <message>
            <source>&amp;Clear List</source>
            <translation>Liste &amp;leeren</translation>
        </message>
        <message>
            <source>The Swiss Ephemeris data files were not found in %1. The sky positions come from the library's built-in Moshier theory, a little less exact; each reading says so.</source>
            <translation>Die Datendateien der Swiss Ephemeris wurden in %1 nicht gefunden. Die Himmelspositionen stammen aus der eingebauten Moshier-Theorie der Bibliothek, die etwas ungenauer ist; jede Deutung sagt das.</translation>
        </message>
        <message>
            <source>Degrees of longitude, 0 to 179</source>
            <translation>Längengrade, 0 bis 179</translation>
        </message>
        <message>
            <source>Degrees of latitude, 0 to 89</source>
            <translation>Breitengrade, 0 bis 89</translation>
        </message>
    </context>
    <context>
        <name>quillora::Navigator</name>
        <message>
            <source>The reading %1 is no longer there; it is taken off the recent list.</source>
            <translation>Die Deutung %1 ist nicht mehr vorhanden; sie wird aus der Liste der zuletzt geöffneten Deutungen genommen.</translation>
        </message>
    </context>
    <context>
        <name>quillora::OpenSavedReading</name>
        <message>
            <source>Select the source file</source>
            <translation>Quelldatei auswählen</translation>
        </message>
        <message>
            <source>The file is too large to be a saved reading.</source>
            <translation>Die Datei ist zu groß für eine gespeicherte Deutung.</translation>
        </message>
    </context>
    <context>
        <name>quillora::ReadingWindow</name>
        <message>
            <source>Reading</source>
            <translation>Deutung</translation>
        </message>
        <message>
            <source>Planetary Chart</source>
            <translation>Planetenhoroskop</translation>
        </message>
        <message>
            <source>Major Life Theme Chart</source>
            <translation>Lebensthemen-Horoskop</translation>
        </message>
        <message>
            <source>Visit our web site, below the reading</source>
            <translation>Unsere Website besuchen, unter der Deutung</translation>
        </message>
        <message>
            <source>Opens the web site in your browser</source>
            <translation>Öffnet die Website im Browser</translation>
        </message>
        <message>
            <source>Visit our web site</source>
            <translation>Unsere Website besuchen</translation>
        </message>
        <message>
            <source>Planet In %1</source>
            <translation>Planet in %1</translation>
        </message>
        <message>
            <source>Planet In %1 House</source>
            <translation>Planet im %1 Haus</translation>
        </message>
        <message>
            <source>Planetary Details</source>
            <translation>Planetenstände</translation>
        </message>
        <message>
            <source>Other Details</source>
            <translation>Weitere Angaben</translation>
        </message>
        <message>
            <source>Sun Sign</source>
            <translation>Sonnenzeichen</translation>
        </message>
        <message>
            <source>Ascendant Sign</source>
            <translation>Aszendent</translation>
        </message>
        <message>
            <source>Moon Sign</source>
            <translation>Mondzeichen</translation>
        </message>
        <message>
            <source>About Your Midheaven Sign</source>
            <translation>Über Ihr Medium-Coeli-Zeichen</translation>
        </message>
        <message>
            <source>Midheaven sign</source>
            <translation>Medium-Coeli-Zeichen</translation>
        </message>
        <message>
            <source>About your midheaven sign</source>
            <translation>Über Ihr Medium-Coeli-Zeichen</translation>
        </message>
        <message>
            <source>Major Life Theme Interpretation</source>
            <translation>Deutung der Lebensthemen</translation>
        </message>
        <message>
            <source>&amp;Back</source>
            <translation>&amp;Zurück</translation>
        </message>
        <message>
            <source>Moon sign</source>
            <translation>Mondzeichen</translation>
        </message>
        <message>
            <source>&amp;File</source>
            <translation>&amp;Datei</translation>
        </message>
        <message>
            <source>&amp;Edit Birth Data...</source>
            <translation>Geburtsdaten &amp;bearbeiten...</translation>
        </message>
        <message>
            <source>&amp;Save Reading...</source>
            <translation>Deutung &amp;speichern...</translation>
        </message>
        <message>
            <source>&amp;Print Report...</source>
            <translation>Bericht &amp;drucken...</translation>
        </message>
        <message>
            <source>E&amp;xport Report as PDF...</source>
            <translation>Bericht als PDF e&amp;xportieren...</translation>
        </message>
        <message>
            <source>Exit</source>
            <translation>Beenden</translation>
        </message>
        <message>
            <source>&amp;View</source>
            <translation>&amp;Ansicht</translation>
        </message>
        <message>
            <source>Zoom &amp;In</source>
            <translation>Ver&amp;größern</translation>
        </message>
        <message>
            <source>Zoom &amp;Out</source>
            <translation>Ver&amp;kleinern</translation>
        </message>
        <message>
            <source>&amp;Actual Size</source>
            <translation>&amp;Originalgröße</translation>
        </message>
        <message>
            <source>Asc %1</source>
            <translation>AC %1</translation>
        </message>
        <message>
            <source>no other sign within %1 hours earlier</source>
            <translation>kein anderes Zeichen bis %1 Stunden früher</translation>
        </message>
        <message>
            <source>no other sign within %1 hours later</source>
            <translation>kein anderes Zeichen bis %1 Stunden später</translation>
        </message>
        <message>
            <source>%1 if born 1 minute earlier</source>
            <translation>%1 bei Geburt 1 Minute früher</translation>
        </message>
        <message>
            <source>%1 if born 1 minute later</source>
            <translation>%1 bei Geburt 1 Minute später</translation>
        </message>
        <message>
            <source>%1 if born %2 minutes earlier</source>
            <translation>%1 bei Geburt %2 Minuten früher</translation>
        </message>
        <message>
            <source>%1 if born %2 minutes later</source>
            <translation>%1 bei Geburt %2 Minuten später</translation>
        </message>
        <message>
            <source>Ascendant %1; %2, %3</source>
            <translation>Aszendent %1; %2, %3</translation>
        </message>
        <message>
            <source>Sun sign %1 by the date table, and the Sun stood in %2; the classic positions put it in %3 because they count from the equinox of 2000, which has moved since by the precession.</source>
            <translation>Sonnenzeichen %1 nach der Datumstabelle, und die Sonne stand in %2; die klassischen Positionen setzen sie in %3, weil sie vom Äquinoktium des Jahres 2000 aus zählen, das sich seither durch die Präzession verschoben hat.</translation>
        </message>
        <message>
            <source>Sun sign %1 by the date table, but the Sun stood in %2: the table changes signs on fixed calendar days, while the Sun's entry into a sign moves by up to a day or two from year to year.</source>
            <translation>Sonnenzeichen %1 nach der Datumstabelle, doch die Sonne stand in %2: Die Tabelle wechselt die Zeichen an festen Kalendertagen, während der Eintritt der Sonne in ein Zeichen von Jahr zu Jahr um bis zu ein oder zwei Tage schwankt.</translation>
        </message>
        <message>
            <source>Sun sign %1 by the date table, but the Sun stood in %2: the table changes signs on fixed calendar days, while the Sun's entry into a sign moves by up to a day or two from year to year. The classic positions put it in %3 because they count from the equinox of 2000.</source>
            <translation>Sonnenzeichen %1 nach der Datumstabelle, doch die Sonne stand in %2: Die Tabelle wechselt die Zeichen an festen Kalendertagen, während der Eintritt der Sonne in ein Zeichen von Jahr zu Jahr um bis zu ein oder zwei Tage schwankt. Die klassischen Positionen setzen sie in %3, weil sie vom Äquinoktium des Jahres 2000 aus zählen.</translation>
        </message>
        <message>
            <source>Sign picture: </source>
            <translation>Bild des Zeichens: </translation>
        </message>
        <message>
            <source>none</source>
            <translation>keiner</translation>
        </message>
        <message>
            <source>%1, %2 degrees %3 minutes %4</source>
            <translation>%1, %2 Grad %3 Minuten %4</translation>
        </message>
        <message>
            <source>Aspects</source>
            <translation>Aspekte</translation>
        </message>
        <message>
            <source>Wheel</source>
            <translation>Horoskoprad</translation>
        </message>
        <message>
            <source>MC</source>
            <translation>MC</translation>
        </message>
        <message>
            <source>The midheaven degree: the point of the zodiac overhead at birth</source>
            <translation>Der Grad der Himmelsmitte: der Punkt des Tierkreises, der bei der Geburt am höchsten stand</translation>
        </message>
        <message>
            <source>North Node</source>
            <translation>Nordknoten</translation>
        </message>
        <message>
            <source>Export Chart...</source>
            <translation>Diagramm exportieren...</translation>
        </message>
        <message>
            <source>The MC is in %1 too</source>
            <translation>MC ebenfalls in %1</translation>
        </message>
        <message>
            <source>The MC is in %1</source>
            <translation>MC in %1</translation>
        </message>
        <message>
            <source>The MC, the degree of the zodiac overhead at birth, is in %1, the same sign as the midheaven sign of this reading, which comes from the life-theme sign instead.</source>
            <translation>Das MC, der Grad des Tierkreises, der bei der Geburt am höchsten stand, steht im Zeichen %1, demselben Zeichen wie das Medium-Coeli-Zeichen dieser Deutung, das sich stattdessen aus dem Lebensthemen-Zeichen ergibt.</translation>
        </message>
        <message>
            <source>The MC, the degree of the zodiac overhead at birth, is in %1; the midheaven sign of this reading, %2, comes from the life-theme sign instead.</source>
            <translation>Das MC, der Grad des Tierkreises, der bei der Geburt am höchsten stand, steht im Zeichen %1; das Medium-Coeli-Zeichen dieser Deutung, %2, ergibt sich stattdessen aus dem Lebensthemen-Zeichen.</translation>
        </message>
        <message>
            <source>1st</source>
            <translation>1.</translation>
        </message>
        <message>
            <source>2nd</source>
            <translation>2.</translation>
        </message>
        <message>
            <source>3rd</source>
            <translation>3.</translation>
        </message>
        <message>
            <source>4th</source>
            <translation>4.</translation>
        </message>
        <message>
            <source>5th</source>
            <translation>5.</translation>
        </message>
        <message>
            <source>6th</source>
            <translation>6.</translation>
        </message>
        <message>
            <source>7th</source>
            <translation>7.</translation>
        </message>
        <message>
            <source>8th</source>
            <translation>8.</translation>
        </message>
        <message>
            <source>9th</source>
            <translation>9.</translation>
        </message>
        <message>
            <source>10th</source>
            <translation>10.</translation>
        </message>
        <message>
            <source>11th</source>
            <translation>11.</translation>
        </message>
        <message>
            <source>12th</source>
            <translation>12.</translation>
        </message>
    </context>
    <context>
        <name>quillora::ReportWindow</name>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>&amp;Print</source>
            <translation>&amp;Drucken</translation>
        </message>
        <message>
            <source>E&amp;xport PDF...</source>
            <translation>Als PDF e&amp;xportieren...</translation>
        </message>
        <message>
            <source>Opens the web site in your browser</source>
            <translation>Öffnet die Website im Browser</translation>
        </message>
        <message>
            <source>Visit our web site</source>
            <translation>Unsere Website besuchen</translation>
        </message>
        <message>
            <source>Report</source>
            <translation>Bericht</translation>
        </message>
    </context>
    <context>
        <name>quillora::places::FindPlaceDialog</name>
        <message>
            <source>Find Place</source>
            <translation>Ort suchen</translation>
        </message>
        <message>
            <source>Type the first letters of the town; a region or state and a country narrow the list. The time zone is worked out for the date and time of birth already entered. Select a match and press OK to fill it in.</source>
            <translation>Geben Sie die ersten Buchstaben des Ortes ein; Region oder Bundesland und Land grenzen die Liste ein. Die Zeitzone ergibt sich aus dem bereits eingegebenen Geburtsdatum und der Geburtszeit. Wählen Sie einen Treffer und drücken Sie OK, um ihn zu übernehmen.</translation>
        </message>
        <message>
            <source>Matching places</source>
            <translation>Passende Orte</translation>
        </message>
        <message>
            <source>Place</source>
            <translation>Ort</translation>
        </message>
        <message>
            <source>Region</source>
            <translation>Region</translation>
        </message>
        <message>
            <source>Country</source>
            <translation>Land</translation>
        </message>
        <message>
            <source>Latitude</source>
            <translation>Breite</translation>
        </message>
        <message>
            <source>Longitude</source>
            <translation>Länge</translation>
        </message>
        <message>
            <source>Time zone</source>
            <translation>Zeitzone</translation>
        </message>
        <message>
            <source>&amp;Fill In This Place</source>
            <translation>Diesen Ort ü&amp;bernehmen</translation>
        </message>
        <message>
            <source>Place filled in</source>
            <translation>Übernommener Ort</translation>
        </message>
        <message>
            <source>Daylight saving at the birth time</source>
            <translation>Sommerzeit zur Geburtszeit</translation>
        </message>
        <message>
            <source>The first time: %1</source>
            <translation>Das erste Mal: %1</translation>
        </message>
        <message>
            <source>The second time: %1</source>
            <translation>Das zweite Mal: %1</translation>
        </message>
        <message>
            <source>Before the change: %1</source>
            <translation>Vor der Umstellung: %1</translation>
        </message>
        <message>
            <source>After the change: %1</source>
            <translation>Nach der Umstellung: %1</translation>
        </message>
        <message>
            <source>C&amp;ity</source>
            <translation>&amp;Ort</translation>
        </message>
        <message>
            <source>&amp;Region or state</source>
            <translation>&amp;Region oder Bundesland</translation>
        </message>
        <message>
            <source>Cou&amp;ntry</source>
            <translation>&amp;Land</translation>
        </message>
        <message>
            <source>zone left as it was</source>
            <translation>Zeitzone unverändert</translation>
        </message>
    </context>
    <context>
        <name>quillora::ui</name>
        <message>
            <source>The folder %1 does not exist.</source>
            <translation>Den Ordner %1 gibt es nicht.</translation>
        </message>
        <message>
            <source>%1 is not a folder.</source>
            <translation>%1 ist kein Ordner.</translation>
        </message>
        <message>
            <source>The file %1 does not exist.</source>
            <translation>Die Datei %1 gibt es nicht.</translation>
        </message>
        <message>
            <source>%1 is a folder, not a file.</source>
            <translation>%1 ist ein Ordner, keine Datei.</translation>
        </message>
        <message>
            <source>You do not have permission to read %1.</source>
            <translation>Sie dürfen %1 nicht lesen.</translation>
        </message>
        <message>
            <source>%1 is not a regular file.</source>
            <translation>%1 ist keine gewöhnliche Datei.</translation>
        </message>
        <message>
            <source>The drive holding %1 is read-only.</source>
            <translation>Das Laufwerk mit %1 ist schreibgeschützt.</translation>
        </message>
        <message>
            <source>The drive holding %1 is full.</source>
            <translation>Das Laufwerk mit %1 ist voll.</translation>
        </message>
        <message>
            <source>You do not have permission to write in the folder %1.</source>
            <translation>Sie dürfen im Ordner %1 nicht schreiben.</translation>
        </message>
        <message>
            <source>You do not have permission to change %1.</source>
            <translation>Sie dürfen %1 nicht ändern.</translation>
        </message>
        <message>
            <source>Export Chart</source>
            <translation>Diagramm exportieren</translation>
        </message>
        <message>
            <source>SVG pictures (*.svg);;PNG pictures (*.png)</source>
            <translation>SVG-Bilder (*.svg);;PNG-Bilder (*.png)</translation>
        </message>
        <message>
            <source>A chart is saved as an SVG or a PNG picture: give the file name the ending .svg or .png.</source>
            <translation>Ein Diagramm wird als SVG- oder PNG-Bild gespeichert: Geben Sie dem Dateinamen die Endung .svg oder .png.</translation>
        </message>
        <message>
            <source>Width and height of the picture, in pixels:</source>
            <translation>Breite und Höhe des Bildes in Pixeln:</translation>
        </message>
        <message>
            <source>The chart could not be saved.</source>
            <translation>Das Diagramm konnte nicht gespeichert werden.</translation>
        </message>
    </context>
    <context>
        <name>quillora::ui::AspectCell</name>
        <message>
            <source>A</source>
            <translation>A</translation>
        </message>
        <message>
            <source>S</source>
            <translation>S</translation>
        </message>
        <message>
            <source>%1 and %2: no aspect</source>
            <translation>%1 und %2: kein Aspekt</translation>
        </message>
    </context>
    <context>
        <name>quillora::ui::AspectGrid</name>
        <message>
            <source>Patterns</source>
            <translation>Figuren</translation>
        </message>
        <message>
            <source>A applying, S separating</source>
            <translation>A applikativ, S separativ</translation>
        </message>
        <message>
            <source>None in this chart</source>
            <translation>Keine in diesem Horoskop</translation>
        </message>
        <message>
            <source>Patterns: %1</source>
            <translation>Figuren: %1</translation>
        </message>
        <message>
            <source>Asc</source>
            <translation>AC</translation>
        </message>
    </context>
    <context>
        <name>quillora::ui::ReadingHeading</name>
        <message>
            <source>Born %1 local time (%2, daylight saving)</source>
            <translation>Geboren am %1 Ortszeit (%2, Sommerzeit)</translation>
        </message>
        <message>
            <source>Born %1 local time (%2)</source>
            <translation>Geboren am %1 Ortszeit (%2)</translation>
        </message>
        <message>
            <source>Universal time %1</source>
            <translation>Weltzeit %1</translation>
        </message>
    </context>
    <context>
        <name>quillora::ui::WheelView</name>
        <message>
            <source>Wheel chart</source>
            <translation>Horoskoprad</translation>
        </message>
    </context>
</TS>
