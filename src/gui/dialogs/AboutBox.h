#pragma once

#include <QDialog>

namespace korva {

class HelpLinks;

// The About box (frmAbout): the program's picture, title and version, the maker's name and contact
// lines, a legal notice, "OK" and "&System Info..." (which starts the system-information tool).
// Widgets: picAppIcon, lblTitle, lblVersion, lblCompany, lblContact, lblDisclaimer, cmdOK,
// cmdSysInfo.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    static const QString Company;
    static const QStringList ContactLines;
    static const QString LegalNotice;

    explicit AboutBox(HelpLinks& help, QWidget* parent = nullptr);

    // Shown centred on the screen.
    void showAbout();

private:
    HelpLinks& m_help;
};

} // namespace korva
