#ifndef HOST_TOOLBARLOGIC_H
#define HOST_TOOLBARLOGIC_H

#include "HostExport.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// One toolbar item as the host's toolbar builder reads it from a plug-in's Config.xml.
struct HOSTCORE_EXPORT ToolItem
{
    int id = 0;
    QString tooltipKey; // language key of the button's tooltip
    QString iconFile;   // image file name beside Config.xml, may be empty
    QString textKey;    // language key of the button's text, may be empty
    bool checkable = false;
    QAbstractButton *button = nullptr; // created by CreateToolBar, owned by the toolbar widget
};

// The toolbar section of a plug-in's Config.xml, as GetXmlData reads it:
//
//   <ToolBar plugin="CallLogUIPlugin">
//     <button id="6110" tooltip="IDS_CDBTN_MAKECALL" icon="makecall.png" text=""
//     checkable="false"/>
//   </ToolBar>
//
// "plugin" may be left out when the file serves one plug-in. "id" is a unique integer (the
// QButtonGroup id); "tooltip" and "text" are language keys translated in the plug-in's context;
// "icon" is an image file beside Config.xml. A button with a bad or repeated id is skipped.
// Buttons are named "<plugin>_ToolButton_<id>".
class HOSTCORE_EXPORT ToolBarLogic
{
public:
    // Reads the ToolBar section of the file into items (replacing what they held); ok tells
    // whether the file was read and parsed; the result whether the plug-in has a section.
    static bool GetXmlData(const QString &file, QList<ToolItem> &items, bool &ok,
                           const QString &pluginName);
    // Builds one button per item into parent, grouped in a new QButtonGroup whose ids are the
    // item ids. The optional widgets are created when their pointers are given.
    static bool CreateToolBar(const QString &pluginName, QWidget *parent, QList<ToolItem> &items,
                              QButtonGroup **group, QHBoxLayout **layout, QLineEdit **searchBox,
                              QLabel **label, QPushButton **pushButton);
    static QString GetObjectName(const QString &pluginName);
    // Enables or disables the button of item id; false when no such item has a button.
    static bool EnableDisableItem(const QString &pluginName, QList<ToolItem> &items, int id,
                                  bool enable);
    // Deletes the group and forgets the buttons (they belong to the toolbar widget). The group
    // is a child of the toolbar widget: call this before deleting the widget.
    static void DestroyToolButtonGroup(QList<ToolItem> &items, QButtonGroup **group);
};

#endif // HOST_TOOLBARLOGIC_H
