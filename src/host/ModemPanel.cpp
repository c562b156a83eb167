/*
 * Turns a modem state into translated text and shows it in a column of read-only labels. The panel
 * keeps its own copy of the last state, and both setState and a change of language go through
 * retranslate, which rewrites all captions and values from that copy. The summary line comes from
 * modemSummaryText, a free function, so that other code can use the same wording without a panel.
 */
#include "ModemPanel.h"

#include "HostText.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// Texts from the modem are shown as they come, never read as markup.
QLabel *plainLabel(QWidget *parent, const char *objectName)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

QString simText(int sim)
{
    switch (sim) {
    case DSC_SIM_READY:
        return HostTr::tr("Ready");
    case DSC_SIM_MISSING:
        return HostTr::tr("No SIM card");
    case DSC_SIM_LOCKED:
        return HostTr::tr("Locked (PIN or PUK needed)");
    case DSC_SIM_FAILED:
        return HostTr::tr("Failed");
    // Values not listed above end here too, so an unexpected one still gets a text.
    default:
        return HostTr::tr("Unknown");
    }
}

QString stateText(const DSC_MODEM_STATE &s)
{
    if (!s.present)
        return QStringLiteral("-");
    // Tested before enabled, so a state with both flags set reads as registered.
    if (s.registered)
        return HostTr::tr("Registered with a network");
    if (s.enabled)
        return HostTr::tr("Enabled, not registered");
    return HostTr::tr("Disabled");
}

} // namespace

QString modemSummaryText(const DSC_MODEM_STATE &s)
{
    // The checks run from the outermost cause inwards: bus, daemon, modem, SIM and network. The
    // first one that fails decides the text, so with no modem present the SIM value is not looked
    // at.
    if (!s.bus)
        return HostTr::tr("No modem: the system bus cannot be reached (%1)")
            .arg(QString::fromUtf8(s.busError));
    if (!s.daemon)
        return HostTr::tr("No modem: ModemManager is not running");
    if (!s.present)
        return HostTr::tr("No modem");
    switch (s.sim) {
    case DSC_SIM_MISSING:
        return HostTr::tr("The modem has no SIM card");
    case DSC_SIM_LOCKED:
        return HostTr::tr("The SIM card is locked");
    case DSC_SIM_FAILED:
        return HostTr::tr("The modem or its SIM card failed");
    // A ready SIM and any value not listed go on to the network check, so an unknown SIM state
    // with a registration still reads "Modem ready".
    default:
        break;
    }
    return s.registered ? HostTr::tr("Modem ready") : HostTr::tr("The modem has no network");
}

ModemPanel::ModemPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DialBridgeHost_ModemPanel"));
    // No signal value yet; zero would stand for a real strength.
    m_state.signal = -1;
    auto *layout = new QVBoxLayout(this);
    m_summary = plainLabel(this, "DialBridgeHost_ModemSummary");
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);
    layout->addWidget(m_summary);
    auto *form = new QFormLayout;
    // Creates one form row and stores both labels in the members. The caption stays empty here,
    // since retranslate sets it.
    const auto row = [&](QLabel **label, QLabel **value, const char *objectName) {
        *label = new QLabel(this);
        *value = plainLabel(this, objectName);
        form->addRow(*label, *value);
    };
    row(&m_modemLabel, &m_modem, "DialBridgeHost_ModemName");
    row(&m_stateLabel, &m_modemState, "DialBridgeHost_ModemState");
    row(&m_operatorLabel, &m_operator, "DialBridgeHost_ModemOperator");
    row(&m_signalLabel, &m_signal, "DialBridgeHost_ModemSignal");
    row(&m_simLabel, &m_sim, "DialBridgeHost_ModemSim");
    layout->addLayout(form);
    layout->addStretch(1);
    // Must come after all labels exist, because it writes to each of them without a null check.
    retranslate();
}

void ModemPanel::setState(const DSC_MODEM_STATE &state)
{
    // The copy lets retranslate run again later without a new state from the caller.
    m_state = state;
    retranslate();
}

QString ModemPanel::summary() const
{
    return m_summary->text();
}

void ModemPanel::retranslate()
{
    const DSC_MODEM_STATE &s = m_state;
    m_modemLabel->setText(HostTr::tr("Modem:"));
    m_stateLabel->setText(HostTr::tr("State:"));
    m_operatorLabel->setText(HostTr::tr("Operator:"));
    m_signalLabel->setText(HostTr::tr("Signal:"));
    m_simLabel->setText(HostTr::tr("SIM:"));
    m_summary->setText(modemSummaryText(s));
    const QString none = QStringLiteral("-");
    // An empty name in the state shows as a dash, like a missing modem.
    m_modem->setText(s.present && s.modem[0] ? QString::fromUtf8(s.modem) : none);
    m_modemState->setText(stateText(s));
    m_operator->setText(s.operatorName[0] ? QString::fromUtf8(s.operatorName) : none);
    // Zero is a valid strength and shows as "0 %", while -1 gives the dash. The second percent
    // sign has no digit after it, so arg leaves it alone.
    m_signal->setText(s.present && s.signal >= 0
                          ? HostTr::tr("%1 %").arg(hostLeftToRight(QString::number(s.signal)))
                          : none);
    m_sim->setText(s.present ? simText(s.sim) : none);
}
