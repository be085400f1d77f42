<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>velmor-gui: the answer could not be written to the standard output: %1
</source>
        <translation>velmor-gui: Die Antwort konnte nicht in die Standardausgabe geschrieben werden: %1
</translation>
    </message>
    <message>
        <source>Usage: velmor-gui [OPTION]... [IMAGE]
Opens the VELMOR GUI window, which starts velmor13f.exe on a disc image:
IMAGE, when one is named (the first of several), or the one chosen in the
window. The tool is not part of the program: it is taken from the program&apos;s
folder, else from velmor-gui in the user&apos;s data folder.
A name that begins with &quot;-&quot; goes after &quot;--&quot;: velmor-gui -- -rf.iso

Options:
  -h, --help     Show this help and exit.
  -v, --version  Show the version and exit.

The options of every Qt program (-style, -platform, -reverse, ...) are taken too.
</source>
        <translation>Aufruf: velmor-gui [OPTION]... [IMAGE]
Öffnet das Fenster von VELMOR GUI, das velmor13f.exe auf einem Disc-Image
startet: IMAGE, wenn eines genannt ist (das erste von mehreren), sonst dem im
Fenster gewählten. Das Werkzeug gehört nicht zum Programm: Es wird aus dem
Ordner des Programms genommen, sonst aus velmor-gui im Datenordner des Benutzers.
Ein Name, der mit &quot;-&quot; beginnt, steht nach &quot;--&quot;: velmor-gui -- -rf.iso

Optionen:
  -h, --help     Diese Hilfe zeigen und beenden.
  -v, --version  Die Version zeigen und beenden.

Die Optionen jedes Qt-Programms (-style, -platform, -reverse, ...) gelten ebenso.
</translation>
    </message>
    <message>
        <source>An image of that name goes after &quot;--&quot;: velmor-gui -- %1</source>
        <translation>Ein Image dieses Namens steht nach &quot;--&quot;: velmor-gui -- %1</translation>
    </message>
    <message>
        <source>Try &quot;velmor-gui --help&quot; for more information.</source>
        <translation>Weitere Informationen mit &quot;velmor-gui --help&quot;.</translation>
    </message>
    <message>
        <source>The program needs a desktop session: neither DISPLAY nor WAYLAND_DISPLAY is set. Start it on the desktop, or name a platform with QT_QPA_PLATFORM or -platform.</source>
        <translation>Das Programm braucht eine Desktop-Sitzung: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt. Starten Sie es auf dem Desktop, oder nennen Sie eine Plattform mit QT_QPA_PLATFORM oder -platform.</translation>
    </message>
</context>
<context>
    <name>Credits</name>
    <message>
        <source>The text cannot be decoded with code page %1.</source>
        <translation>Der Text kann mit der Codepage %1 nicht dekodiert werden.</translation>
    </message>
    <message>
        <source>This Qt has no converter for IBM437.</source>
        <translation>Diesem Qt fehlt ein Konverter für IBM437.</translation>
    </message>
    <message>
        <source>The converter gave %1 characters for %2 bytes.</source>
        <translation>Der Konverter lieferte %1 Zeichen für %2 Bytes.</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>It was replaced by something that is not a regular file.</source>
        <translation>Sie wurde durch etwas ersetzt, das keine reguläre Datei ist.</translation>
    </message>
    <message>
        <source>It grew beyond %1 bytes while it was read; larger files are not read.</source>
        <translation>Sie ist beim Lesen über %1 Bytes hinaus gewachsen; größere Dateien werden nicht gelesen.</translation>
    </message>
    <message>
        <source>It is a pipe, not a regular file.</source>
        <translation>Das ist eine Pipe, keine reguläre Datei.</translation>
    </message>
    <message>
        <source>It is a character device, not a regular file.</source>
        <translation>Das ist ein zeichenorientiertes Gerät, keine reguläre Datei.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Das ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>It is a named pipe (FIFO), not a regular file.</source>
        <translation>Das ist eine benannte Pipe (FIFO), keine reguläre Datei.</translation>
    </message>
    <message>
        <source>It is a block device, not a regular file.</source>
        <translation>Das ist ein blockorientiertes Gerät, keine reguläre Datei.</translation>
    </message>
    <message>
        <source>It is a socket, not a regular file.</source>
        <translation>Das ist ein Socket, keine reguläre Datei.</translation>
    </message>
    <message>
        <source>It is a device, not a regular file.</source>
        <translation>Das ist ein Gerät, keine reguläre Datei.</translation>
    </message>
    <message>
        <source>The file cannot be read:
%1</source>
        <translation>Die Datei kann nicht gelesen werden:
%1</translation>
    </message>
    <message>
        <source>It holds %1 bytes; files of more than %2 bytes are not read.</source>
        <translation>Sie enthält %1 Bytes; Dateien mit mehr als %2 Bytes werden nicht gelesen.</translation>
    </message>
    <message>
        <source>Its name holds a NUL character, which no file name can hold, so it names no file.</source>
        <translation>Der Name der Datei enthält ein NUL-Zeichen, das kein Dateiname enthalten kann; er bezeichnet also keine Datei.</translation>
    </message>
    <message>
        <source>Its path is relative, and the working folder it starts from cannot be named (%1). Give the file&apos;s full path.</source>
        <translation>Der Pfad der Datei ist relativ, und der Arbeitsordner, von dem er ausgeht, lässt sich nicht ermitteln (%1). Geben Sie den vollständigen Pfad der Datei an.</translation>
    </message>
    <message>
        <source>Its full path is %1 bytes long (a relative path counts the working folder&apos;s too), and the system opens no file by a path of %2 bytes or more. Move the file to a folder with a shorter path, then open it again.</source>
        <translation>Der vollständige Pfad der Datei ist %1 Bytes lang (bei einem relativen Pfad zählt der des Arbeitsordners mit), und das System öffnet keine Datei über einen Pfad von %2 Bytes oder mehr. Verschieben Sie die Datei in einen Ordner mit kürzerem Pfad und öffnen Sie sie dann erneut.</translation>
    </message>
    <message>
        <source>Only Windows and wine give short names.</source>
        <translation>Nur Windows und wine vergeben Kurznamen.</translation>
    </message>
    <message>
        <source>wine gave no answer within %1 seconds.</source>
        <translation>wine gab innerhalb von %1 Sekunden keine Antwort.</translation>
    </message>
    <message>
        <source>%1 ended without an answer (exit status %2).</source>
        <translation>%1 endete ohne Antwort (Exit-Status %2).</translation>
    </message>
</context>
<context>
    <name>Image</name>
    <message>
        <source>The image cannot be opened:
%1</source>
        <translation>Das Image kann nicht geöffnet werden:
%1</translation>
    </message>
    <message>
        <source>A name on its path shows as %1, which stands for bytes that are not UTF-8 text, and the program cannot be sure which file it names. Rename the image (or that folder) with a UTF-8 name, then open it again.</source>
        <translation>Ein Name in seinem Pfad erscheint als %1. Das steht für Bytes, die kein UTF-8-Text sind, daher kann das Programm nicht sicher sagen, welche Datei der Pfad bezeichnet. Benennen Sie das Image (oder diesen Ordner) mit einem UTF-8-Namen um und öffnen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Its name is not UTF-8 text, so the program cannot name it without changing it, and would take another file or none. Rename the image (or the folder on its path whose name is not UTF-8) with a UTF-8 name, then open it again.</source>
        <translation>Sein Name ist kein UTF-8-Text, daher kann das Programm es nicht benennen, ohne den Namen zu verändern, und würde eine andere Datei oder gar keine nehmen. Benennen Sie das Image (oder den Ordner in seinem Pfad, dessen Name kein UTF-8 ist) mit einem UTF-8-Namen um und öffnen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>No GCM or GCiSO disc header: the tool may refuse it.</source>
        <translation>Kein GCM-/GCiSO-Disc-Header: Das Tool lehnt sie evtl. ab.</translation>
    </message>
    <message>
        <source>Disc %1</source>
        <translation>Disc %1</translation>
    </message>
    <message>
        <source>The disc header cannot be read: %1</source>
        <translation>Der Disc-Header kann nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Wine prepares its folder %1 the first time it runs: this takes a moment and a few hundred MB. Its own lines about it follow.</source>
        <translation>Wine richtet beim ersten Start seinen Ordner %1 ein: Das dauert einen Moment und braucht einige hundert MB. Seine eigenen Zeilen dazu folgen.</translation>
    </message>
    <message>
        <source>The tool cannot be started:
%1</source>
        <translation>Das Tool kann nicht gestartet werden:
%1</translation>
    </message>
    <message>
        <source>The tool cannot be started on this image:
%1</source>
        <translation>Das Tool kann mit diesem Image nicht gestartet werden:
%1</translation>
    </message>
    <message>
        <source>%1 Windows programs, which wine runs, could not open it as this very file. Rename the image (or its folder) and choose it again.</source>
        <translation>%1 Windows-Programme, die wine ausführt, könnten es nicht als genau diese Datei öffnen. Benennen Sie das Image (oder seinen Ordner) um und wählen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 (%2) can be changed by another account than yours and root&apos;s.</source>
        <translation>%1 (%2) kann von einem anderen Konto als Ihrem und root geändert werden.</translation>
    </message>
    <message>
        <source>%1 was started on this image at %2, and its window is still open: it may still be working on it. Start it once more?</source>
        <translation>%1 wurde um %2 für dieses Image gestartet, und sein Fenster ist noch offen: Es arbeitet vielleicht noch daran. Noch einmal starten?</translation>
    </message>
    <message>
        <source>%1 is still working on this image, started at %2. Start it once more?</source>
        <translation>%1 arbeitet noch an diesem Image, gestartet um %2. Noch einmal starten?</translation>
    </message>
    <message>
        <source>&amp;Start once more</source>
        <translation>Noch einmal &amp;starten</translation>
    </message>
    <message>
        <source>Do &amp;not start</source>
        <translation>&amp;Nicht starten</translation>
    </message>
    <message>
        <source>owned by %1, mode %2</source>
        <translation>Eigentümer %1, Modus %2</translation>
    </message>
    <message>
        <source>The terminal %1 cannot run a command that holds the word &quot;%2&quot;.</source>
        <translation>Das Terminal %1 kann keinen Befehl ausführen, der das Wort &quot;%2&quot; enthält.</translation>
    </message>
    <message>
        <source>It gave no reason.</source>
        <translation>Es nannte keinen Grund.</translation>
    </message>
    <message>
        <source>It said:
%1</source>
        <translation>Es meldete:
%1</translation>
    </message>
    <message>
        <source>The terminal for the tool was ended by signal %1 before the tool started:
%2</source>
        <translation>Das Terminal für das Tool wurde durch Signal %1 beendet, bevor das Tool startete:
%2</translation>
    </message>
    <message>
        <source>The terminal for the tool ended with exit status %1 before the tool started:
%2</source>
        <translation>Das Terminal für das Tool endete mit dem Exit-Status %1, bevor das Tool startete:
%2</translation>
    </message>
    <message>
        <source>32-bit x86</source>
        <extracomment>A processor, named in brackets in a sentence.</extracomment>
        <translation>32-Bit-x86</translation>
    </message>
    <message>
        <source>machine type 0x%1</source>
        <extracomment>A processor of unknown name, by the number in the program&apos;s header.</extracomment>
        <translation>Maschinentyp 0x%1</translation>
    </message>
    <message>
        <source>It is not a Windows program.</source>
        <translation>Es ist kein Windows-Programm.</translation>
    </message>
    <message>
        <source>It is a Windows library (a DLL), not a program: a library is loaded by the programs that use it and cannot be started on its own, by wine or by Windows.</source>
        <translation>Es ist eine Windows-Bibliothek (eine DLL), kein Programm: Eine Bibliothek wird von den Programmen geladen, die sie verwenden, und kann weder von wine noch von Windows für sich allein gestartet werden.</translation>
    </message>
    <message>
        <source>It is a Windows file that was not built as a finished program (it is not marked as an executable image), so neither wine nor Windows can start it.</source>
        <translation>Es ist eine Windows-Datei, die nicht als fertiges Programm erstellt wurde (sie ist nicht als ausführbar gekennzeichnet), daher können weder wine noch Windows sie starten.</translation>
    </message>
    <message>
        <source>It is a Windows program, and wine, which runs Windows programs here, is not installed. Install the package &quot;wine&quot; (on Debian, &quot;wine&quot; or &quot;wine64&quot;).</source>
        <translation>Es ist ein Windows-Programm, und wine, das hier Windows-Programme ausführt, ist nicht installiert. Installieren Sie das Paket &quot;wine&quot; (unter Debian &quot;wine&quot; oder &quot;wine64&quot;).</translation>
    </message>
    <message>
        <source>It is a 64-bit Windows program, and the wine installed here runs only 32-bit programs. Install the package &quot;wine64&quot;.</source>
        <translation>Es ist ein 64-Bit-Windows-Programm, und das hier installierte wine führt nur 32-Bit-Programme aus. Installieren Sie das Paket &quot;wine64&quot;.</translation>
    </message>
    <message>
        <source>It is a 32-bit Windows program, and wine, which runs Windows programs here, is not installed. Install the package &quot;wine&quot; with its 32-bit part; on Debian, as root, run &quot;dpkg --add-architecture i386&quot;, &quot;apt-get update&quot; and &quot;apt-get install wine wine32:i386&quot;.</source>
        <translation>Es ist ein 32-Bit-Windows-Programm, und wine, das hier Windows-Programme ausführt, ist nicht installiert. Installieren Sie das Paket &quot;wine&quot; mit seinem 32-Bit-Teil; unter Debian führen Sie dazu als root &quot;dpkg --add-architecture i386&quot;, &quot;apt-get update&quot; und &quot;apt-get install wine wine32:i386&quot; aus.</translation>
    </message>
    <message>
        <source>It is a 32-bit Windows program, and the wine installed here runs only 64-bit programs. Install its 32-bit part, the package &quot;wine32&quot;; on Debian, as root, run &quot;dpkg --add-architecture i386&quot;, &quot;apt-get update&quot; and &quot;apt-get install wine32:i386&quot;.</source>
        <translation>Es ist ein 32-Bit-Windows-Programm, und das hier installierte wine führt nur 64-Bit-Programme aus. Installieren Sie seinen 32-Bit-Teil, das Paket &quot;wine32&quot;; unter Debian führen Sie dazu als root &quot;dpkg --add-architecture i386&quot;, &quot;apt-get update&quot; und &quot;apt-get install wine32:i386&quot; aus.</translation>
    </message>
    <message>
        <source>It is a Windows program for another processor (%1) than this computer&apos;s (%2), and wine runs only programs for the computer&apos;s own processor.</source>
        <translation>Es ist ein Windows-Programm für einen anderen Prozessor (%1) als den dieses Computers (%2), und wine führt nur Programme für den eigenen Prozessor des Computers aus.</translation>
    </message>
    <message>
        <source>Its path holds a backslash (\), which Windows programs read as a folder separator.</source>
        <translation>Sein Pfad enthält einen Backslash (\), den Windows-Programme als Trennzeichen zwischen Ordnern lesen.</translation>
    </message>
    <message>
        <source>Its path holds a control character (code %1).</source>
        <translation>Sein Pfad enthält ein Steuerzeichen (Code %1).</translation>
    </message>
    <message>
        <source>Its path holds the character %1, which Windows does not allow in file names.</source>
        <translation>Sein Pfad enthält das Zeichen %1, das Windows in Dateinamen nicht erlaubt.</translation>
    </message>
    <message>
        <source>Its path holds &quot;%1&quot; as a folder name.</source>
        <translation>Sein Pfad enthält &quot;%1&quot; als Ordnernamen.</translation>
    </message>
    <message>
        <source>The wine prefix &quot;%1&quot; (WINEPREFIX) is not a full path, and wine refuses to start with it. Set WINEPREFIX to the full path of a folder, or unset it.</source>
        <translation>Das wine-Präfix &quot;%1&quot; (WINEPREFIX) ist kein vollständiger Pfad, und wine startet damit nicht. Setzen Sie WINEPREFIX auf den vollständigen Pfad eines Ordners, oder entfernen Sie die Variable.</translation>
    </message>
    <message>
        <source>The wine prefix %1 (WINEPREFIX) is not a folder, and wine refuses to start with it. Set WINEPREFIX to a folder, or unset it.</source>
        <translation>Das wine-Präfix %1 (WINEPREFIX) ist kein Ordner, und wine startet damit nicht. Setzen Sie WINEPREFIX auf einen Ordner, oder entfernen Sie die Variable.</translation>
    </message>
    <message>
        <source>No image is chosen.</source>
        <translation>Es ist kein Image gewählt.</translation>
    </message>
    <message>
        <source>Choose an image first with Datei → Öffnen (File → Open), then press the button again.</source>
        <translation>Wählen Sie zuerst ein Image mit Datei → Öffnen (File → Open) und drücken Sie dann den Knopf noch einmal.</translation>
    </message>
    <message>
        <source>Its path is not a full path, so the tool could read another file of that name. Choose the image again.</source>
        <translation>Sein Pfad ist kein vollständiger Pfad, sodass das Tool eine andere Datei dieses Namens lesen könnte. Wählen Sie das Image noch einmal.</translation>
    </message>
    <message>
        <source>It is an MZ file without the header of a Windows program: a DOS program, or a damaged file. Neither wine nor this system can start it.</source>
        <translation>Es ist eine MZ-Datei ohne den Kopf eines Windows-Programms: ein DOS-Programm oder eine beschädigte Datei. Weder wine noch dieses System kann sie starten.</translation>
    </message>
    <message>
        <source>Its path holds the name &quot;%1&quot;, which wine would read as another name or as a device when it starts a program.</source>
        <translation>Sein Pfad enthält den Namen &quot;%1&quot;, den wine beim Start eines Programms als einen anderen Namen oder als Gerät lesen würde.</translation>
    </message>
    <message>
        <source>The image is gone:
%1</source>
        <translation>Das Image ist nicht mehr da:
%1</translation>
    </message>
    <message>
        <source>It was removed or renamed after it was chosen. Choose it again.</source>
        <translation>Es wurde entfernt oder umbenannt, nachdem es gewählt wurde. Wählen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>The image is not the file that was chosen:
%1</source>
        <translation>Das Image ist nicht mehr die Datei, die gewählt wurde:
%1</translation>
    </message>
    <message>
        <source>Another file has its name now, or it has changed since it was chosen. Choose it again.</source>
        <translation>Eine andere Datei trägt jetzt seinen Namen, oder es hat sich geändert, seit es gewählt wurde. Wählen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>It lies on none of wine&apos;s drives, and only there do names have a short name (8.3) that the tool could read instead.</source>
        <translation>Es liegt auf keinem der Laufwerke von wine, und nur dort haben Namen einen Kurznamen (8.3), den das Tool stattdessen lesen könnte.</translation>
    </message>
    <message>
        <source>Its short name (8.3), which the tool could read instead, could not be asked for: %1</source>
        <translation>Sein Kurzname (8.3), den das Tool stattdessen lesen könnte, ließ sich nicht erfragen: %1</translation>
    </message>
    <message>
        <source>It has no short name (8.3) in ASCII letters that the tool could read instead.</source>
        <translation>Es hat keinen Kurznamen (8.3) aus ASCII-Zeichen, den das Tool stattdessen lesen könnte.</translation>
    </message>
    <message>
        <source>Its short name %1 opens another file.</source>
        <translation>Sein Kurzname %1 öffnet eine andere Datei.</translation>
    </message>
    <message>
        <source>Its short name (8.3) still has %1 characters.</source>
        <translation>Auch sein Kurzname (8.3) hat noch %1 Zeichen.</translation>
    </message>
    <message>
        <source>The tool reads its arguments in the ANSI code page %1, which lacks these letters of the path: %2.</source>
        <translation>Das Tool liest seine Argumente in der ANSI-Codepage %1, der diese Zeichen des Pfads fehlen: %2.</translation>
    </message>
    <message>
        <source>The path has %1 characters, and a tool that reads its arguments in the ANSI code page reads fewer than %2.</source>
        <translation>Der Pfad hat %1 Zeichen, und ein Tool, das seine Argumente in der ANSI-Codepage liest, liest weniger als %2.</translation>
    </message>
    <message>
        <source>Rename the image (or its folders) without these letters and choose it again.</source>
        <translation>Benennen Sie das Image (oder seine Ordner) ohne diese Zeichen um und wählen Sie es erneut.</translation>
    </message>
    <message>
        <source>Move the image to a shorter path and choose it again.</source>
        <translation>Verschieben Sie das Image an einen kürzeren Pfad und wählen Sie es erneut.</translation>
    </message>
    <message>
        <source>Or turn short names on (as an administrator: fsutil 8dot3name set 0) and copy the image anew, since only files made after that get one.</source>
        <translation>Oder schalten Sie Kurznamen ein (als Administrator: fsutil 8dot3name set 0) und kopieren Sie das Image neu, denn nur danach angelegte Dateien erhalten einen.</translation>
    </message>
    <message>
        <source>The tool was ended by signal %1 right after its start:
%2</source>
        <translation>Das Tool wurde direkt nach seinem Start durch Signal %1 beendet:
%2</translation>
    </message>
    <message>
        <source>The tool ended with exit status %1 right after its start:
%2</source>
        <translation>Das Tool endete direkt nach seinem Start mit dem Exit-Status %1:
%2</translation>
    </message>
    <message>
        <source>No file can be made in %1 to tell whether the terminal started the tool: %2</source>
        <translation>In %1 kann keine Datei angelegt werden, an der sich zeigt, ob das Terminal das Tool gestartet hat: %2</translation>
    </message>
    <message>
        <source>No file can be made in %1 to tell whether the terminal started the tool: it is a link or another user&apos;s folder, not a folder of your own. Remove it, or set TMPDIR to a folder of your own.</source>
        <translation>In %1 kann keine Datei angelegt werden, an der sich zeigt, ob das Terminal das Tool gestartet hat: Es ist ein Link oder der Ordner eines anderen Benutzers, kein eigener Ordner. Entfernen Sie ihn, oder setzen Sie TMPDIR auf einen eigenen Ordner.</translation>
    </message>
    <message>
        <source>The tool %1 is not in its folder:
%2</source>
        <translation>Das Tool %1 liegt nicht in seinem Ordner:
%2</translation>
    </message>
    <message>
        <source>%1 is the Windows console tool that reworks the disc images. It is not part of this program and comes on its own: put it into this folder, then press the button again.</source>
        <translation>%1 ist das Windows-Konsolentool, das die Disc-Images bearbeitet. Es gehört nicht zu diesem Programm und kommt gesondert: Kopieren Sie es in diesen Ordner und drücken Sie dann den Knopf noch einmal.</translation>
    </message>
    <message>
        <source>The tool %1 is in neither of its folders:
%2</source>
        <translation>Das Tool %1 liegt in keinem seiner Ordner:
%2</translation>
    </message>
    <message>
        <source>%1 is the Windows console tool that reworks the disc images. It is not part of this program and comes on its own: put it into one of these folders (making the folder if need be), then press the button again.</source>
        <translation>%1 ist das Windows-Konsolentool, das die Disc-Images bearbeitet. Es gehört nicht zu diesem Programm und kommt gesondert: Kopieren Sie es in einen dieser Ordner (legen Sie ihn nötigenfalls an) und drücken Sie dann den Knopf noch einmal.</translation>
    </message>
    <message>
        <source>%1 Wine would start another program than this one, or none. Move the tool into a folder whose path holds no such name.</source>
        <translation>%1 Wine würde ein anderes Programm als dieses starten oder gar keines. Verschieben Sie das Tool in einen Ordner, in dessen Pfad kein solcher Name vorkommt.</translation>
    </message>
    <message>
        <source>The tool&apos;s folder holds letters that the tool reads as others (its command line passes through the ANSI code page %1): %2. They could change the arguments after them, and no short form (8.3) of the path in ASCII letters is known that the tool could read instead. Move the tool into a folder whose path holds only letters of that code page.</source>
        <translation>Der Ordner des Tools enthält Buchstaben, die das Tool als andere liest (seine Befehlszeile geht durch die ANSI-Codepage %1): %2. Sie könnten die Argumente dahinter verändern, und keine Kurzform (8.3) des Pfads aus ASCII-Zeichen ist bekannt, die das Tool stattdessen lesen könnte. Verschieben Sie das Tool in einen Ordner, dessen Pfad nur Buchstaben dieser Codepage enthält.</translation>
    </message>
    <message>
        <source>The tool&apos;s path has %1 characters, and a tool that reads its command line in the ANSI code page reads fewer than %2; no short form (8.3) of it is known that the tool could read instead. Move the tool to a shorter path.</source>
        <translation>Der Pfad des Tools hat %1 Zeichen, und ein Tool, das seine Befehlszeile in der ANSI-Codepage liest, liest weniger als %2; keine Kurzform (8.3) davon ist bekannt, die das Tool stattdessen lesen könnte. Verschieben Sie das Tool in einen kürzeren Pfad.</translation>
    </message>
    <message>
        <source>It is a link to %1, which leads to no file: %2</source>
        <translation>Es ist eine Verknüpfung auf %1, die zu keiner Datei führt: %2</translation>
    </message>
    <message>
        <source>Move the tool into a folder of your own, or have it and its folders made yours or root&apos;s.</source>
        <translation>Verschieben Sie das Tool in einen eigenen Ordner, oder lassen Sie es und seine Ordner Ihnen oder root übereignen.</translation>
    </message>
    <message>
        <source>Take the write right away from the group and others (chmod go-w %1), or move the tool into a folder of your own.</source>
        <translation>Nehmen Sie der Gruppe und allen anderen das Schreibrecht (chmod go-w %1), oder verschieben Sie das Tool in einen eigenen Ordner.</translation>
    </message>
    <message>
        <source>%1 can be changed by another account than yours and root&apos;s, which could make the tool run its program as you. %2</source>
        <translation>%1 kann von einem anderen Konto als Ihrem und root geändert werden, das so das Tool sein eigenes Programm unter Ihrem Namen ausführen lassen könnte. %2</translation>
    </message>
    <message>
        <source>The tool reads its arguments in the ANSI code page %1, through which wine does not bring every letter of the path as it is.</source>
        <translation>Das Tool liest seine Argumente in der ANSI-Codepage %1, durch die wine nicht jedes Zeichen des Pfads unverändert bringt.</translation>
    </message>
    <message>
        <source>Rename the image (or its folders) with ASCII letters only and choose it again.</source>
        <translation>Benennen Sie das Image (oder seine Ordner) nur mit ASCII-Zeichen um und wählen Sie es erneut.</translation>
    </message>
    <message>
        <source>The tool would read it by its short name %1, and who else may make files in its folders could not be looked at. Move the image into a folder of your own and choose it again.</source>
        <translation>Das Tool würde es unter seinem Kurznamen %1 lesen, und wer sonst in seinen Ordnern Dateien anlegen darf, konnte nicht festgestellt werden. Verschieben Sie das Image in einen eigenen Ordner und wählen Sie es erneut.</translation>
    </message>
    <message>
        <source>The tool would read it by its short name %1, and another account can make a file of its own under that name: the folder %2 (%3) lets it. Move the image into a folder of your own, which only you can change, and choose it again.</source>
        <translation>Das Tool würde es unter seinem Kurznamen %1 lesen, und ein anderes Konto kann unter diesem Namen eine eigene Datei anlegen: Der Ordner %2 (%3) erlaubt es. Verschieben Sie das Image in einen eigenen Ordner, den nur Sie ändern können, und wählen Sie es erneut.</translation>
    </message>
    <message>
        <source>XDG_DATA_HOME (%1) is not used: its name is not UTF-8 text, by which no file in it can be named.</source>
        <translation>XDG_DATA_HOME (%1) wird nicht verwendet: Sein Name ist kein UTF-8-Text, mit dem sich eine Datei darin benennen ließe.</translation>
    </message>
    <message>
        <source>XDG_DATA_HOME (%1) is not used: it is not a full path, and a relative one would lead wherever the program was started.</source>
        <translation>XDG_DATA_HOME (%1) wird nicht verwendet: Es ist kein vollständiger Pfad, und ein relativer führte dorthin, wo das Programm gestartet wurde.</translation>
    </message>
    <message>
        <source>the answer at hand was given for another prefix, locale or path than the tool runs with. Choose the image again.</source>
        <translation>die vorliegende Antwort galt einem anderen Präfix, Gebietsschema oder Pfad als dem, mit dem das Tool läuft. Wählen Sie das Image erneut.</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>The program&apos;s own folder cannot be found.</source>
        <translation>Der Ordner des Programms kann nicht gefunden werden.</translation>
    </message>
    <message>
        <source>The program&apos;s own folder cannot be used:
%1</source>
        <translation>Der Ordner des Programms kann nicht verwendet werden:
%1</translation>
    </message>
    <message>
        <source>Its name is not UTF-8 text, so the program cannot name the files beside it, the tool and Credits.txt among them. Rename the folder with a UTF-8 name, or move the program into another folder.</source>
        <translation>Sein Name ist kein UTF-8-Text, daher kann das Programm die Dateien darin nicht benennen, darunter das Tool und Credits.txt. Benennen Sie den Ordner mit einem UTF-8-Namen um, oder verschieben Sie das Programm in einen anderen Ordner.</translation>
    </message>
    <message>
        <source>The system did not give the program&apos;s path.</source>
        <translation>Das System hat den Pfad des Programms nicht mitgeteilt.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Wert unerwartet nach &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>System</name>
    <message>
        <source>Error %1</source>
        <translation>Fehler %1</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Image details</source>
        <translation>Angaben zum Image</translation>
    </message>
    <message>
        <source>Waiting for wine's answer: the tool starts once it is there.</source>
        <translation>Wartet auf die Antwort von wine: Das Tool startet, sobald sie da ist.</translation>
    </message>
</context>
</TS>
