#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace korva {

// The window shown while the program starts: the picture DC1.BMP from the program's folder (none
// when it is missing), the title, a status line, a lower line and the progress bar.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(const QString& programDirectory, QWidget* parent = nullptr);

    void setStatus(const QString& text);
    void setLower(const QString& text);
    // Adds to the progress, which never goes beyond 100.
    void advance(int amount);
    void setProgress(int value);
    int progress() const;
    QString status() const;
    QString lower() const;

private:
    QLabel* m_status;
    QLabel* m_lower;
    QProgressBar* m_progress;
};

} // namespace korva
