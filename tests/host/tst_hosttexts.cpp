// The host window, its dialogs and the embedded call log as a German or Arabic user sees
// them: no English text that has a translation, and no label, button, header or tab too
// narrow for its text at the default size, in any language.

#include "DevicePanel.h"
#include "HostSession.h"
#include "HostWindow.h"
#include "PluginHost.h"

#include <Peers.h>

#include <host/Change.h>
#include <host/CommonUtils.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QAccessible>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

namespace {

// source text -> translation of one .ts file
QHash<QString, QString> readCatalogue(const QString &file)
{
    // A file that cannot be opened gives an empty hash and no error here; noEnglishLeft() notices
    // missing catalogues by counting the texts. A source text that occurs more than once keeps its
    // last translation.
    QHash<QString, QString> texts;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&in);
    QString source;
    while (!xml.atEnd()) {
        // readNextStartElement() returns false at each end tag too, not just at the end of the
        // file. Going on until atEnd() is what carries the walk out of one message and into the
        // next.
        if (!xml.readNextStartElement())
            continue;
        // A .ts message has its source before its translation, so the source is held here until
        // the translation that belongs to it turns up.
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            texts.insert(source, xml.readElementText());
    }
    return texts;
}

QString withoutShortcut(const QString &text)
{
    // Menu texts can carry their shortcut after a tab: "Open\tCtrl+O" becomes "Open".
    return text.section(QLatin1Char('\t'), 0, 0);
}

// What a user reads: no mnemonic ampersands, no direction controls, no shortcut after a tab.
QString plain(QString text)
{
    text = withoutShortcut(text);
    // An ampersand goes unless another one follows it: "&Save" becomes "Save", and "A && B"
    // becomes "A & B", as Qt draws it.
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    text.remove(mnemonic);
    static const QRegularExpression controls(
        QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    text.remove(controls);
    return text.trimmed();
}

// An English text as a pattern: its placeholders (%1) stand for anything.
QRegularExpression patternOf(const QString &english)
{
    // Matches both forms of Qt's placeholders, such as %1 and the localised %L1.
    static const QRegularExpression placeholder(QStringLiteral("%L?\\d+"));
    QString pattern;
    int at = 0;
    QRegularExpressionMatchIterator it = placeholder.globalMatch(english);
    // Each round adds the fixed text since the last placeholder, escaped, then a wildcard, and
    // moves at behind the placeholder. "Call %1 now" gives "Call ", ".*" and, after the loop, "
    // now".
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        pattern += QRegularExpression::escape(english.mid(at, m.capturedStart() - at));
        pattern += QStringLiteral(".*");
        at = m.capturedEnd();
    }
    pattern += QRegularExpression::escape(english.mid(at));
    // Anchoring makes the pattern cover the whole text, so a short English word inside a longer
    // translated text is no hit. The option lets a filled-in value contain line breaks.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

// The English texts that the language translates into something else.
struct EnglishTexts
{
    // Texts without a percent sign are found by one hash lookup; the patterns have to be tried one
    // after the other.
    QSet<QString> exact;
    QList<QPair<QString, QRegularExpression>> patterns;

    // Takes in a text only if finding it on screen proves that a translation was not used. Both
    // sides pass through plain(), as match() does with the shown text, so mnemonics and direction
    // marks make no difference.
    void add(const QString &english, const QString &translation)
    {
        const QString shown = plain(english);
        // A text with no translation, or one that reads the same in both languages, would be
        // reported although the window is right.
        if (translation.isEmpty() || plain(translation) == shown)
            return;
        // Three Latin letters in a row are required. This drops short texts such as "OK" and also
        // those that are little more than placeholders: "%1: %2" would become ".*: .*" and match
        // nearly anything with a colon.
        static const QRegularExpression letters(QStringLiteral("[A-Za-z]{3}"));
        if (!shown.contains(letters))
            return;
        if (shown.contains(QLatin1Char('%')))
            patterns.append({shown, patternOf(shown)});
        else
            exact.insert(shown);
    }

    // The English text that text is, or a null string.
    QString match(const QString &text) const
    {
        // The result is null, not just empty, when nothing matches; englishAmong() tests it with
        // isNull().
        const QString shown = plain(text);
        if (exact.contains(shown))
            return shown;
        for (const auto &p : patterns) {
            if (p.second.match(shown).hasMatch())
                return p.first;
        }
        return QString();
    }
};

// Gathers the English texts from the host's catalogue, the plugin's two catalogues and Qt's button
// names. Call it after the host has started in the language, because the Qt part asks the
// translators installed at that moment.
EnglishTexts englishTextsOf(const QString &language)
{
    const QString root = QStringLiteral(DIALBRIDGE_SOURCE_ROOT);
    EnglishTexts english;
    const QHash<QString, QString> host = readCatalogue(
        root + QStringLiteral("/src/host/translations/DialBridgeHost_%1.ts").arg(language));
    // In the host's catalogue the source text is itself the English text, so the key can be passed
    // on as it is.
    for (auto it = host.cbegin(); it != host.cend(); ++it)
        english.add(it.key(), it.value());
    // The plugin's source text is not taken as the English the user sees: the English catalogue
    // supplies that, and the source text is just the key that joins the two files. A key missing
    // there gives an empty text, which add() drops for having no letters.
    const QHash<QString, QString> pluginEnglish =
        readCatalogue(root + QStringLiteral("/translations/CallLogUIPlugin_en.ts"));
    const QHash<QString, QString> plugin =
        readCatalogue(root + QStringLiteral("/translations/CallLogUIPlugin_%1.ts").arg(language));
    for (auto it = plugin.cbegin(); it != plugin.cend(); ++it)
        english.add(pluginEnglish.value(it.key()), it.value());
    // Qt's own buttons, where Qt's translation of the language is installed.
    for (const char *text : {"OK", "Cancel", "Save", "&Yes", "&No", "Close", "Apply"}) {
        // translate() hands back the text it was given when no translation is installed. add()
        // then sees two equal texts and leaves the button out, so the test also works without Qt's
        // own translations.
        const QString translated = QCoreApplication::translate("QPlatformTheme", text);
        english.add(QLatin1String(text), translated);
    }
    return english;
}

// One text together with the widget it came from, so that a failure message can tell where to
// look.
struct Seen
{
    QString where;
    QString text;
};

QString describe(const QObject *object)
{
    // An unnamed object borrows the name of its nearest named ancestor: an unnamed label inside
    // "panel" is described as "QLabel panel/…". The loop ends at the first name found; with none
    // up to the top the name stays empty.
    QString name = object->objectName();
    for (const QObject *p = object->parent(); name.isEmpty() && p; p = p->parent())
        name = p->objectName().isEmpty() ? QString() : p->objectName() + QStringLiteral("/…");
    return QStringLiteral("%1 %2").arg(QLatin1String(object->metaObject()->className()), name);
}

void addModelTexts(const QAbstractItemModel *model, const QString &where, QList<Seen> *seen)
{
    if (!model)
        return;
    for (int column = 0; column < model->columnCount(); ++column) {
        seen->append({where + QStringLiteral(" header"),
                      model->headerData(column, Qt::Horizontal).toString()});
    }
    // At most 40 rows are read, which bounds the work for a long call list; a list of 12 rows is
    // read whole.
    const int rows = qMin(model->rowCount(), 40);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            for (int role :
                 {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)}) {
                const QVariant value = index.data(role);
                // A role may also hold a number, a date or nothing. toString() would turn such
                // values into text, so just real strings are taken.
                if (value.userType() == QMetaType::QString)
                    seen->append({where, value.toString()});
            }
        }
    }
}

void addActionTexts(const QList<QAction *> &actions, const QString &where, QList<Seen> *seen)
{
    for (const QAction *action : actions) {
        seen->append({where, action->text()});
        seen->append({where + QStringLiteral(" tooltip"), action->toolTip()});
        // Submenus are followed by recursion, so their entries are read without the menus having
        // to be opened.
        if (action->menu())
            addActionTexts(action->menu()->actions(), where, seen);
    }
}

// Every text the widgets under top can show: labels, buttons, titles, tabs, tooltips,
// placeholders, list and header texts, menu entries, accessible names.
QList<Seen> textsUnder(QWidget *top)
{
    QList<Seen> seen;
    // findChildren() returns hidden widgets too, so the texts of pages that are not showing are
    // also read. It leaves out top itself, which is therefore put in front.
    QList<QWidget *> widgets = top->findChildren<QWidget *>();
    widgets.prepend(top);
    for (QWidget *w : std::as_const(widgets)) {
        const QString where = describe(w);
        seen.append({where + QStringLiteral(" tooltip"), w->toolTip()});
        seen.append({where + QStringLiteral(" accessible name"), w->accessibleName()});
        if (w->isWindow() || qobject_cast<QDockWidget *>(w))
            seen.append({where + QStringLiteral(" title"), w->windowTitle()});
        if (auto *label = qobject_cast<QLabel *>(w)) {
            seen.append({where, label->text()});
            // The label is recorded whole and line by line. The whole finds a catalogue text that
            // has line breaks of its own; the single lines find an English text in a label put
            // together from several.
            for (const QString &line : label->text().split(QLatin1Char('\n')))
                seen.append({where, line});
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            seen.append({where, button->text()});
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            seen.append({where, box->title()});
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            seen.append({where + QStringLiteral(" placeholder"), edit->placeholderText()});
        } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
            // A spin box shows this text in place of its minimum value, so it has to be read even
            // while another number is showing.
            seen.append({where, spin->specialValueText()});
            seen.append({where, spin->suffix().trimmed()});
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                seen.append({where, tabs->tabText(i)});
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                seen.append({where, combo->itemText(i)});
        } else if (auto *text = qobject_cast<QTextEdit *>(w)) {
            for (const QString &line : text->toPlainText().split(QLatin1Char('\n'))) {
                seen.append({where, line});
                // In a line such as "Number : 123" the part before the separator can be English
                // although the whole line matches no catalogue text, so "Number" is recorded by
                // itself as well. A line without the separator is simply recorded twice.
                seen.append({where, line.section(QStringLiteral(" : "), 0, 0)});
            }
        } else if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            addModelTexts(tree->model(), where, &seen);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            addModelTexts(view->model(), where, &seen);
        } else if (auto *menu = qobject_cast<QMenu *>(w)) {
            seen.append({where, menu->title()});
        }
        // This stands outside the chain of casts because a widget of any class can have actions.
        addActionTexts(w->actions(), where + QStringLiteral(" action"), &seen);
    }
    return seen;
}

QStringList englishAmong(const QList<Seen> &seen, const EnglishTexts &english)
{
    QStringList found;
    for (const Seen &s : seen) {
        if (s.text.trimmed().isEmpty())
            continue;
        const QString hit = english.match(s.text);
        if (!hit.isNull())
            found.append(QStringLiteral("%1: \"%2\"").arg(s.where, s.text));
    }
    // The window is read several times in one test, and labels are recorded both whole and by
    // line, so the same finding can come up more than once.
    found.removeDuplicates();
    return found;
}

// Widgets whose text does not fit the room they are given.
QStringList cutTexts(QWidget *top)
{
    QStringList cut;
    QList<QWidget *> widgets = top->findChildren<QWidget *>();
    widgets.prepend(top);
    for (QWidget *w : std::as_const(widgets)) {
        // A widget on a hidden page may not have been laid out yet, and its width would mean
        // nothing. The caller therefore has to show each page and call this function again for it.
        if (!w->isVisibleTo(top) || !w->isVisible())
            continue;
        const QFontMetrics fm = w->fontMetrics();
        const QString where = describe(w);
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A label with word wrap breaks its text into more lines, so the width of the unbroken
            // text says nothing about whether it fits.
            if (label->wordWrap() || label->text().isEmpty())
                continue;
            // The margin counts on both sides, the indent once. Contents 120 wide with a margin of
            // 4 and an indent of 10 leave 120 - 8 - 10 = 102. A negative indent, Qt's default,
            // takes nothing off.
            const int room = label->contentsRect().width() - 2 * label->margin()
                             - (label->indent() > 0 ? label->indent() : 0);
            for (const QString &line : plain(label->text()).split(QLatin1Char('\n'))) {
                if (fm.horizontalAdvance(line) > room)
                    cut.append(QStringLiteral("%1 \"%2\": %3 > %4")
                                   .arg(where, line)
                                   .arg(fm.horizontalAdvance(line))
                                   .arg(room));
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Buttons whose parent is a tab bar, such as its scroll arrows, are parts of the bar;
            // its tabs are measured further down.
            if (button->text().isEmpty() || qobject_cast<QTabBar *>(w->parentWidget()))
                continue;
            // The button's own measure of its text, icon and frame.
            if (button->sizeHint().width() > button->width())
                cut.append(QStringLiteral("%1 \"%2\": %3 > %4")
                               .arg(where, button->text())
                               .arg(button->sizeHint().width())
                               .arg(button->width()));
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            // The box must be at least 16 pixels wider than its title: a title of 100 passes in a
            // box of 116 and is reported in one of 115.
            if (fm.horizontalAdvance(plain(box->title())) + 16 > box->width())
                cut.append(QStringLiteral("%1 \"%2\"").arg(where, box->title()));
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->isEditable() || combo->currentText().isEmpty())
                continue;
            // The style is asked for the rectangle it keeps for the text, so the frame and the
            // arrow are left out of the room. initFrom() fills in just the state common to all
            // widgets, size included, so editable is set by hand.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = false;
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            // The current entry is what the closed box shows; the other entries are not measured.
            if (fm.horizontalAdvance(combo->currentText()) > field.width())
                cut.append(QStringLiteral("%1 \"%2\": %3 > %4")
                               .arg(where, combo->currentText())
                               .arg(fm.horizontalAdvance(combo->currentText()))
                               .arg(field.width()));
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->tabRect(i).width() < fm.horizontalAdvance(plain(tabs->tabText(i))))
                    cut.append(QStringLiteral("%1 tab \"%2\"").arg(where, tabs->tabText(i)));
            }
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            // A vertical header has row labels and no column titles, and a header without a model
            // has no text to ask for.
            if (header->orientation() != Qt::Horizontal || !header->model())
                continue;
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
                if (text.isEmpty())
                    continue;
                // The text between the header's margins, beside the sort arrow where it is.
                const int margin =
                    header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                // The arrow takes room in the one section the list is sorted by, and there
                // together with one more margin.
                const int arrow =
                    header->isSortIndicatorShown() && header->sortIndicatorSection() == i
                        ? header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header)
                              + margin
                        : 0;
                // With a text of 60, a margin of 4 and an arrow of 12 + 4, the section needs 60 +
                // 8 + 16 = 84 pixels; one of 80 is reported. Without the arrow 68 would do.
                const int needed = fm.horizontalAdvance(plain(text)) + 2 * margin + arrow;
                if (header->sectionSize(i) < needed)
                    cut.append(QStringLiteral("%1 header \"%2\": %3 < %4")
                                   .arg(where, text)
                                   .arg(header->sectionSize(i))
                                   .arg(needed));
            }
        }
        // Columns fit their list: nothing scrolls sideways (but a journal, whose entries are
        // as long as the calls they record).
        if (auto *view = qobject_cast<QAbstractItemView *>(w);
            view && !view->objectName().endsWith(QLatin1String("Journal"))) {
            // The bar is visible when the columns are wider together than the view, provided the
            // window is showing.
            if (view->horizontalScrollBar()->isVisible())
                cut.append(
                    QStringLiteral("%1 scrolls sideways (%2 wide, columns %3)")
                        .arg(where)
                        .arg(view->viewport()->width())
                        .arg(view->horizontalScrollBar()->maximum() + view->viewport()->width()));
        }
    }
    return cut;
}

} // namespace

// Each test starts a whole host session in its own temporary folder, shows the window's pages and
// the two dialogs as needed, and hands the live widgets to the helpers above. Those return lists
// of findings, so one failure reports everything found in that row.
class tst_HostTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noEnglishLeft_data();
    void noEnglishLeft();
    void textsFitTheirRoom_data();
    void textsFitTheirRoom();
    void fieldsHaveTheirOwnNames_data();
    void fieldsHaveTheirOwnNames();

private:
    bool start(const QString &language);
    // The message editor and the save-number dialog, opened as the call log opens them.
    QList<QDialog *> openPeerDialogs();

    // Declared before the session, so that the session, whose database and settings lie in this
    // folder, is destroyed first. cleanup() keeps the same order.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<HostSession> m_session;
};

void tst_HostTexts::initTestCase()
{
    // A desktop's usual font, as Qt 6's offscreen platform has it; Qt 5's offscreen platform
    // would lay everything out in 12 points.
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
}

void tst_HostTexts::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_session = std::make_unique<HostSession>();
}

void tst_HostTexts::cleanup()
{
    // The session ends before its folder goes. The language is set back through a static call that
    // outlives the session, so the next row does not begin in the language of this one.
    m_session.reset();
    Change::SetLanguage(QStringLiteral("en"));
    m_tmp.reset();
}

// Returns a bool because QVERIFY leaves with a plain return and so needs a void function. The
// callers wrap the call in QVERIFY; the reason for a failed start is in the warning.
bool tst_HostTexts::start(const QString &language)
{
    HostSession::Config config;
    config.deviceDb = m_tmp->filePath(QStringLiteral("device.db"));
    config.settingsFile = m_tmp->filePath(QStringLiteral("host.ini"));
    config.interactive = false;
    config.language = language;
    QString error;
    int code = 0;
    if (!m_session->start(config, &error, &code)) {
        qWarning("host did not start (%d): %s", code, qPrintable(error));
        return false;
    }
    HostWindow *window = m_session->window();
    // The fit of the texts is judged at the default size, so the size is set here before the
    // window is shown.
    window->resize(HostWindow::DefaultWidth, HostWindow::DefaultHeight);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // The panel's numbers arrive after the window is up; the lists are filled by then.
    return QTest::qWaitFor([window] { return window->devicePanel()->areNumbersLoaded(); })
           && window->shownCallRows() > 0;
}

QList<QDialog *> tst_HostTexts::openPeerDialogs()
{
    PeerSet *peers = m_session->peers();
    // start() sets the session up as not interactive, so the peers have to be switched over before
    // they are asked to open their dialogs.
    peers->setInteractive(true);
    HostWindow *window = m_session->window();
    peers->messaging()->OpenEditor(QStringLiteral("+4930123456"), QString(), window);
    peers->addressBook()->SaveNumber(QStringLiteral("+4930123456"), window);
    QList<QDialog *> dialogs;
    // The dialogs are looked up by object name among the window's children. Both calls above must
    // therefore return while their dialogs stay open, with the window as an ancestor.
    for (const char *name : {"Messaging_Editor", "AddressBook_SaveNumber"}) {
        if (auto *dialog = window->findChild<QDialog *>(QLatin1String(name)))
            dialogs.append(dialog);
    }
    for (QDialog *dialog : dialogs) {
        // One dialog that does not appear empties the whole result, so a caller that checks the
        // count fails and does not go on with half the dialogs.
        if (!QTest::qWaitForWindowExposed(dialog))
            return {};
    }
    return dialogs;
}

void tst_HostTexts::noEnglishLeft_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QStringLiteral("de");
    QTest::newRow("Arabic") << QStringLiteral("ar");
}

void tst_HostTexts::noEnglishLeft()
{
    QFETCH(QString, language);
    QVERIFY(start(language));
    const EnglishTexts english = englishTextsOf(language);
    // Without this check unreadable catalogues would leave nothing to look for, and the test would
    // pass with every text in English.
    QVERIFY2(english.exact.size() > 100, "the catalogues were read");
    HostWindow *window = m_session->window();

    // The window as it starts, then with a call selected (preview, enabled commands).
    QList<Seen> seen = textsUnder(window);
    QTableView *table = nullptr;
    // The frame can hold more than one table, and just a visible one can take the click. If
    // several are visible the last one found is used.
    for (QTableView *view : window->pluginFrame()->findChildren<QTableView *>()) {
        if (view->isVisible())
            table = view;
    }
    QVERIFY(table);
    // The click goes to the viewport because visualRect() gives viewport coordinates, and it is
    // the viewport that gets a table's mouse events.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 0)).center());
    seen += textsUnder(window);
    // The connection page and the journal.
    window->showConnection();
    seen += textsUnder(window);
    window->showCallLog();

    const QList<QDialog *> dialogs = openPeerDialogs();
    // A dialog that did not open would otherwise go unread without any sign.
    QCOMPARE(dialogs.size(), 2);
    for (QDialog *dialog : dialogs)
        seen += textsUnder(dialog);

    const QStringList found = englishAmong(seen, english);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void tst_HostTexts::textsFitTheirRoom_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("German") << QStringLiteral("de");
    QTest::newRow("Arabic") << QStringLiteral("ar");
}

void tst_HostTexts::textsFitTheirRoom()
{
    QFETCH(QString, language);
    QVERIFY(start(language));
    HostWindow *window = m_session->window();
    QStringList cut = cutTexts(window);
    // cutTexts() skips what is hidden, so the connection page has to be showing when it is
    // measured.
    window->showConnection();
    cut += cutTexts(window);
    window->showCallLog();
    for (QDialog *dialog : openPeerDialogs())
        cut += cutTexts(dialog);
    // Widgets that show on both pages are measured twice and would be listed twice.
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void tst_HostTexts::fieldsHaveTheirOwnNames_data()
{
    // The names are checked in the same three languages, since a translation can give two fields
    // the same name although their English names differ.
    textsFitTheirRoom_data();
}

// A screen reader tells the panel's and the journal's fields apart by their names.
void tst_HostTexts::fieldsHaveTheirOwnNames()
{
    QFETCH(QString, language);
    QVERIFY(start(language));
    HostWindow *window = m_session->window();
    QHash<QString, QString> owners; // accessible name -> the field that has it
    QStringList faults;
    for (QWidget *field : window->findChildren<QWidget *>()) {
        if (window->pluginFrame()->isAncestorOf(field))
            continue; // the call log's own names are its tests' business
        // A list's header and a combo box's popup list are parts of their owner.
        if (qobject_cast<QHeaderView *>(field) || field->window() != window)
            continue;
        const bool input =
            qobject_cast<QLineEdit *>(field) || qobject_cast<QAbstractSpinBox *>(field)
            || qobject_cast<QComboBox *>(field) || qobject_cast<QAbstractItemView *>(field);
        // An editable combo box or a spin box has a line edit inside. That inner part is skipped
        // so that its owner counts as one field.
        if (!input || qobject_cast<QLineEdit *>(field->parentWidget())
            || qobject_cast<QComboBox *>(field->parentWidget())
            || qobject_cast<QAbstractSpinBox *>(field->parentWidget()))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible);
        // The name is asked for as a screen reader gets it. It can also come from a label that has
        // the field as its buddy, which accessibleName() alone would not show.
        const QString name = accessible->text(QAccessible::Name);
        if (name.isEmpty()) {
            faults.append(describe(field) + QStringLiteral(" has no name"));
        } else if (owners.contains(name)) {
            faults.append(QStringLiteral("%1 and %2 are both \"%3\"")
                              .arg(owners.value(name), describe(field), name));
        }
        // The newest field replaces the earlier one: if A, B and C share a name, the faults say "A
        // and B" and then "B and C".
        owners.insert(name, describe(field));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_HostTexts)

#include "tst_hosttexts.moc"
