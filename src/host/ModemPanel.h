#ifndef HOST_APP_MODEMPANEL_H
#define HOST_APP_MODEMPANEL_H

#include <devservice/devservice_modem.h>

#include <QtWidgets/QWidget>

class QLabel;

// What the real modem is, read-only: whether ModemManager runs, the modem, its state, the
// operator, the signal and the SIM. Stands where the simulated device panel is for the
// embedded device.
class ModemPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ModemPanel(QWidget *parent = nullptr);

    void setState(const DSC_MODEM_STATE &state);
    void retranslate();

    // The one-line summary ("No modem", "Modem ready" ...), as shown.
    QString summary() const;

private:
    DSC_MODEM_STATE m_state{};
    QLabel *m_summary = nullptr;
    QLabel *m_modemLabel = nullptr;
    QLabel *m_modem = nullptr;
    QLabel *m_stateLabel = nullptr;
    QLabel *m_modemState = nullptr;
    QLabel *m_operatorLabel = nullptr;
    QLabel *m_operator = nullptr;
    QLabel *m_signalLabel = nullptr;
    QLabel *m_signal = nullptr;
    QLabel *m_simLabel = nullptr;
    QLabel *m_sim = nullptr;
};

// The summary of a modem state in the current language.
QString modemSummaryText(const DSC_MODEM_STATE &state);

#endif // HOST_APP_MODEMPANEL_H
