// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/report_page.hpp"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include "ui/debrief/day_figures.hpp"

namespace velisca::ui {

// Must succeed before anything is laid out, since the other methods use the writer and painter
// without a null check. On false the scale and page size keep their earlier values.
bool ReportPage::begin(QPdfWriter& pdf, QPainter& painter)
{
    pdf_ = &pdf;
    painter_ = &painter;
    if (!painter.begin(&pdf)) return false;
    // Device pixels per point: a writer at 1200 dpi gives 1200 / 72 = 16.67. Once the painter is
    // scaled by it, positions and sizes are given in points.
    scale_ = pdf.resolution() / 72.0;
    painter.scale(scale_, scale_);
    width_ = pdf.width() / scale_;
    height_ = pdf.height() / scale_;
    y_ = 0;
    return true;
}

// The orientation is set first because it takes effect from the next page. Width and height are
// then read again, as turning the page swaps them. keep() and table() call this with the default,
// so the pages they start are portrait.
bool ReportPage::newPage(bool landscape)
{
    pdf_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!pdf_->newPage()) return false;
    width_ = pdf_->width() / scale_;
    height_ = pdf_->height() / scale_;
    y_ = 0;
    return true;
}

void ReportPage::keep(double points)
{
    if (room() < points) newPage();
}

// A font's points are the device's, which the painter's scale would count twice.
QFont ReportPage::font(double points, bool bold) const
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points / scale_);
    font.setBold(bold);
    // Letters one by one, without ligatures: the report's words stay searchable as typed.
    font.setLetterSpacing(QFont::PercentageSpacing, 100.001);
    return font;
}

// Multiplying by the scale undoes the division in font(): a 7.5 point font gives 7.5 * 1.45 =
// 10.875 points a line.
double ReportPage::lineHeight(const QFont& font) const { return font.pointSizeF() * scale_ * 1.45; }

void ReportPage::heading(const QString& text, double size)
{
    const QFont f = font(size, true);
    // Room for three lines, so that a heading does not stand alone at the foot of a page.
    keep(lineHeight(f) * 3);
    painter_->setFont(f);
    y_ += lineHeight(f);
    // Text drawn at a point sits on its baseline, here a quarter of a line above the bottom to
    // leave room for descenders.
    painter_->drawText(QPointF(0, y_ - lineHeight(f) * 0.25), text);
    y_ += 2;
}

void ReportPage::paragraph(const QString& text, double size, bool bold)
{
    const QFont f = font(size, bold);
    painter_->setFont(f);
    // No page is started here: the text gets what is left of this one, so a caller makes room
    // first with keep().
    const QRectF area(0, y_, width_, height_ - y_);
    const QRectF used = painter_->boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    painter_->drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    y_ += used.height() + 2;
}

double ReportPage::tableHeight(std::size_t rows) const { return double(rows) * lineHeight(font(tableType)); }

void ReportPage::table(const std::vector<QStringList>& rows, const std::vector<double>& widths, bool headerRow)
{
    const QFont plain = font(tableType);
    const double line = lineHeight(plain);
    // A short table stays whole, with a line to spare; a longer one needs only five lines here and
    // breaks between rows.
    keep(std::min(tableHeight(rows.size() + 1), line * 5));
    const auto alignment = [](qsizetype c) { return (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter; };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool header = headerRow && r == 0;
        painter_->setFont(header ? font(tableType, true) : plain);
        // A heading longer than its column goes on as many lines as it needs.
        double height = line;
        if (header) {
            double x = 0;
            for (qsizetype c = 0; c < rows[r].size() && std::size_t(c) < widths.size(); ++c) {
                const double w = widths[std::size_t(c)] * width_;
                // Measured in the bold font set above, at the same width the cell is drawn with.
                const QRectF wrapped = painter_->boundingRect(QRectF(x, y_, w - 6, height_),
                                                              int(alignment(c) | Qt::TextWordWrap), rows[r][c]);
                height = std::max(height, wrapped.height() + line * 0.3);
                x += w;
            }
        }
        if (room() < height) newPage();
        double x = 0;
        for (qsizetype c = 0; c < rows[r].size() && std::size_t(c) < widths.size(); ++c) {
            const double w = widths[std::size_t(c)] * width_;
            painter_->drawText(QRectF(x, y_, w - 6, height), int(alignment(c) | Qt::TextWordWrap), rows[r][c]);
            x += w;
        }
        if (header) {
            painter_->save();
            painter_->setPen(QPen(QColor(0x80, 0x80, 0x80), 0.5));
            // After the loop x is the right edge of the last column drawn, so the rule is as wide
            // as the table.
            painter_->drawLine(QPointF(0, y_ + height), QPointF(x, y_ + height));
            painter_->restore();
        }
        y_ += height;
    }
}

QString reportFigure(const QString& text, int decimals)
{
    // With no decimals "47099,81" becomes "47.100", whatever the desktop's locale.
    const std::optional<double> value = figureOf(text.toStdString());
    if (!value) return text;
    return QLocale(QLocale::Italian, QLocale::Italy).toString(*value, 'f', decimals);
}

}  // namespace velisca::ui
