// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/guide_window.hpp"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/app/screen_placement.hpp"

namespace velisca::ui {

// When the resource can't be opened, the notice returned is Markdown as well, so the caller shows
// either text the same way.
QString guideText()
{
    QFile file(QStringLiteral(":/docs/guida.md"));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("# Guida di Velisca\n\nLa guida non è disponibile.");
    return QString::fromUtf8(file.readAll());
}

// Qt::Window makes this a window of its own although it has a parent, which still deletes it.
GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("finestraGuida"));
    setWindowTitle(QStringLiteral("Velisca - Guida"));
    // Reads the title back, so it has to follow setWindowTitle.
    setAccessibleName(windowTitle());
    browser_->setObjectName(QStringLiteral("testoGuida"));
    browser_->setAccessibleName(QStringLiteral("Guida"));
    browser_->setOpenExternalLinks(true);
    browser_->setMarkdown(guideText());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(preferredSize);
}

void GuideWindow::open(const QWidget& over)
{
    // Placed only when it is not showing: a guide already open keeps the position and size the
    // player gave it and is just brought up.
    if (!isVisible()) placeBeside(*this, preferredSize, over);
    bringUp(*this);
}

}  // namespace velisca::ui
