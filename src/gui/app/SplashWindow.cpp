/*
 * Builds a fixed 640 x 480 start-up window that the start-up sequence drives from outside. The
 * status and lower lines take text, and the progress bar moves by increments or to a set value,
 * held between 0 and 100. The getters read the widgets back so callers can report what is on
 * screen.
 */
#include "gui/app/SplashWindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace korva {

SplashWindow::SplashWindow(const QString& programDirectory, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Welcome to the 2018 DC Personal Property Tax Program"));
    setFixedSize(640, 480);
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setAlignment(Qt::AlignCenter);
    // The folder is joined to the file name with no separator added, so it must already end with
    // one; when the file is not there the picture label stays empty.
    const QString path = programDirectory + QStringLiteral("DC1.BMP");
    if (QFile::exists(path))
        picture->setPixmap(QPixmap(path).scaled(600, 320, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(picture, 1);
    auto* title = new QLabel(QStringLiteral("Welcome to KORVA - 2018"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_status);
    m_lower = new QLabel(this);
    m_lower->setObjectName(QStringLiteral("lblLower"));
    m_lower->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_lower);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    // Centres on the primary screen's free area; with no screen the window keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::setStatus(const QString& text)
{
    m_status->setText(text);
}

void SplashWindow::setLower(const QString& text)
{
    m_lower->setText(text);
}

void SplashWindow::advance(int amount)
{
    // Relative to what the bar shows now: at 90, advance(25) asks for 115, which setProgress cuts
    // to 100.
    setProgress(m_progress->value() + amount);
}

void SplashWindow::setProgress(int value)
{
    // Clamps into the bar's 0..100 range, so a negative value shows 0.
    m_progress->setValue(std::min(100, std::max(0, value)));
}

int SplashWindow::progress() const
{
    return m_progress->value();
}

QString SplashWindow::status() const
{
    return m_status->text();
}

QString SplashWindow::lower() const
{
    return m_lower->text();
}

} // namespace korva
