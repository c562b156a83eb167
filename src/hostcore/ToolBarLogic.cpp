/*
 * Reads a plug-in's toolbar description from XML and builds Qt buttons from it. GetXmlData turns
 * the matching ToolBar elements into a list of ToolItem records; CreateToolBar takes such a list,
 * makes one button per item and stores the button in the item, where EnableDisableItem looks for
 * it. The list and the group pointer are passed in by the caller and are what links the calls.
 * DestroyToolButtonGroup clears both links, after which CreateToolBar accepts the group pointer
 * again.
 */
#include <host/Change.h>
#include <host/CommonUtils.h>
#include <host/ToolBarLogic.h>

#include "HostInternal.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

// The toolbar section of a plug-in's Config.xml:
//
//   <ToolBar plugin="CallLogUIPlugin">
//     <button id="6110" tooltip="IDS_CDBTN_MAKECALL" icon="makecall.png" text=""
//     checkable="false"/>
//     ...
//   </ToolBar>
//
// One ToolBar element per plug-in; "plugin" may be left out when the file serves one plug-in
// only. Each button needs a unique integer id; "icon" names an image file beside Config.xml;
// "text" is the language key of a text shown on the button; "checkable" is "true" or "false".
// Buttons are read in document order; a button with a bad or repeated id is skipped.

namespace {

const QString kToolBar = QStringLiteral("ToolBar");
const QString kButton = QStringLiteral("button");

// The result ends in a slash, so a file name can be appended directly: library path "/opt/host"
// and plug-in "CallLogUIPlugin" give "/opt/host/plugins/CallLogUIPlugin/".
QString resourceDir(const QString &pluginName)
{
    return CommonUtils::GetPluginLibraryPath() + QStringLiteral("/plugins/") + pluginName
           + QLatin1Char('/');
}

// An icon must be a file of the plug-in's own folder.
bool isPlainFileName(const QString &name)
{
    // Both kinds of separator are refused on every platform: "makecall.png" passes,
    // "../makecall.png" fails at the slash.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String("..") && name != QLatin1String(".");
}

} // namespace

// The return value tells whether a section for pluginName was found, ok whether the file was read
// to its end without an error. A well-formed file with no matching section therefore sets ok but
// returns false, while an unreadable or malformed one gives false for both. After a parse error
// items still holds the buttons read before it, so the list alone doesn't prove success.
bool ToolBarLogic::GetXmlData(const QString &file, QList<ToolItem> &items, bool &ok,
                              const QString &pluginName)
{
    items.clear();
    ok = false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcHostCore) << "cannot read the toolbar of" << file << f.errorString();
        return false;
    }

    QXmlStreamReader reader(&f);
    bool found = false;
    bool inSection = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Leaving the element ends the section, so a button placed between two ToolBar elements
        // belongs to nobody and is passed over.
        if (token == QXmlStreamReader::EndElement && reader.name() == kToolBar) {
            inSection = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attrs = reader.attributes();
        if (reader.name() == kToolBar) {
            const QString owner = attrs.value(QStringLiteral("plugin")).toString();
            // A ToolBar without the attribute serves whichever plug-in asks. Several matching
            // elements add their buttons to the same list.
            inSection = owner.isEmpty() || owner == pluginName;
            found = found || inSection;
            continue;
        }
        if (!inSection || reader.name() != kButton)
            continue;

        bool idOk = false;
        ToolItem item;
        item.id = attrs.value(QStringLiteral("id")).toInt(&idOk);
        // toInt answers 0 on failure, so idOk is needed to tell a bad id from a real 0. The
        // comparison covers every button accepted so far and the first one wins: ids 6110, 6111,
        // 6110 give two items.
        const bool duplicate = std::any_of(items.cbegin(), items.cend(),
                                           [&](const ToolItem &i) { return i.id == item.id; });
        if (!idOk || duplicate) {
            qCWarning(lcHostCore) << "toolbar button skipped, bad or repeated id"
                                  << attrs.value(QStringLiteral("id")) << "in" << file;
            continue;
        }
        item.tooltipKey = attrs.value(QStringLiteral("tooltip")).toString();
        item.textKey = attrs.value(QStringLiteral("text")).toString();
        item.iconFile = attrs.value(QStringLiteral("icon")).toString();
        // A refused icon name costs the button its icon only; the button itself stays in the list.
        if (!item.iconFile.isEmpty() && !isPlainFileName(item.iconFile)) {
            qCWarning(lcHostCore) << "toolbar icon outside the plug-in folder ignored"
                                  << item.iconFile;
            item.iconFile.clear();
        }
        // The comparison is exact: a missing attribute, "True" or "1" all leave the button not
        // checkable.
        item.checkable = attrs.value(QStringLiteral("checkable")) == QLatin1String("true");
        items.append(item);
    }
    // atEnd() also turns true on an error, so the loop ends the same way for a complete and a
    // broken file; only this test tells them apart.
    if (reader.hasError()) {
        qCWarning(lcHostCore) << "toolbar section of" << file
                              << "is malformed:" << reader.errorString() << "line"
                              << reader.lineNumber();
        return false;
    }
    ok = true;
    return found;
}

// *group must be null on entry, because a non-null value counts as a toolbar already built. The
// layout, searchBox, label and pushButton pointers are optional, and a null one leaves its widget
// out or its result unreported. All refusals come before the first widget is made, so a false
// return leaves parent as it was.
bool ToolBarLogic::CreateToolBar(const QString &pluginName, QWidget *parent, QList<ToolItem> &items,
                                 QButtonGroup **group, QHBoxLayout **layout, QLineEdit **searchBox,
                                 QLabel **label, QPushButton **pushButton)
{
    if (!parent || !group) {
        qCWarning(lcHostCore) << "CreateToolBar needs a widget and a group pointer";
        return false;
    }
    if (*group) {
        qCWarning(lcHostCore) << "the toolbar of" << pluginName << "is already built";
        return false;
    }

    // A box layout already on the widget is reused and keeps its margins and spacing. A new one is
    // made only when there is no layout at all, since a QWidget takes no second layout.
    QBoxLayout *box = qobject_cast<QBoxLayout *>(parent->layout());
    if (!box && !parent->layout()) {
        box = new QHBoxLayout(parent);
        box->setContentsMargins(2, 2, 2, 2);
        box->setSpacing(2);
    }
    if (!box) {
        qCWarning(lcHostCore) << "the toolbar widget of" << pluginName
                              << "has a layout that is not a box layout";
        return false;
    }

    auto *buttons = new QButtonGroup(parent);
    // QButtonGroup is exclusive by default, which would make checking one checkable button release
    // the others.
    buttons->setExclusive(false);
    const QString dir = resourceDir(pluginName);
    for (ToolItem &item : items) {
        auto *button = new QToolButton(parent);
        button->setObjectName(pluginName + QStringLiteral("_ToolButton_")
                              + QString::number(item.id));
        button->setAutoRaise(true);
        button->setCheckable(item.checkable);
        if (!item.iconFile.isEmpty() && QFileInfo::exists(dir + item.iconFile))
            button->setIcon(QIcon(dir + item.iconFile));
        // Text goes beside the icon if there is one. The style has to be chosen after the icon was
        // set above, because it depends on whether the icon is null.
        if (!item.textKey.isEmpty()) {
            button->setText(Change::tr(item.textKey, pluginName));
            button->setToolButtonStyle(button->icon().isNull() ? Qt::ToolButtonTextOnly
                                                               : Qt::ToolButtonTextBesideIcon);
        } else if (button->icon().isNull()) {
            // Neither icon nor text: show the tooltip's text so the button can be found.
            button->setText(Change::tr(item.tooltipKey, pluginName));
        }
        if (!item.tooltipKey.isEmpty())
            button->setToolTip(Change::tr(item.tooltipKey, pluginName));
        // The item's id becomes the group's id, so group->button(6110) finds the button of item
        // 6110.
        buttons->addButton(button, item.id);
        box->addWidget(button);
        item.button = button;
    }
    // The stretch takes up the free space, keeping the buttons at the start and pushing the
    // optional label, search box and push button, in that order, to the far end.
    box->addStretch(1);

    if (label) {
        *label = new QLabel(parent);
        (*label)->setObjectName(pluginName + QStringLiteral("_ToolBarLabel"));
        (*label)->setTextFormat(Qt::PlainText);
        box->addWidget(*label);
    }
    if (searchBox) {
        *searchBox = new QLineEdit(parent);
        (*searchBox)->setObjectName(pluginName + QStringLiteral("_SearchBox"));
        (*searchBox)->setClearButtonEnabled(true);
        box->addWidget(*searchBox);
    }
    if (pushButton) {
        *pushButton = new QPushButton(parent);
        (*pushButton)->setObjectName(pluginName + QStringLiteral("_ToolBarPushButton"));
        box->addWidget(*pushButton);
    }
    // A reused vertical box layout isn't a QHBoxLayout, so the caller then gets null here although
    // the toolbar was built.
    if (layout)
        *layout = qobject_cast<QHBoxLayout *>(box);
    *group = buttons;
    return true;
}

QString ToolBarLogic::GetObjectName(const QString &pluginName)
{
    return pluginName + QStringLiteral("_ToolBar");
}

// Answers false both for an unknown id and for an item that has no button, as before CreateToolBar
// or after DestroyToolButtonGroup.
bool ToolBarLogic::EnableDisableItem(const QString &pluginName, QList<ToolItem> &items, int id,
                                     bool enable)
{
    Q_UNUSED(pluginName);
    for (ToolItem &item : items) {
        if (item.id == id && item.button) {
            item.button->setEnabled(enable);
            return true;
        }
    }
    return false;
}

void ToolBarLogic::DestroyToolButtonGroup(QList<ToolItem> &items, QButtonGroup **group)
{
    // Setting *group to null is what lets CreateToolBar run again with the same pointer; an
    // already null group is harmless to delete.
    if (group) {
        delete *group;
        *group = nullptr;
    }
    for (ToolItem &item : items)
        item.button = nullptr;
}
