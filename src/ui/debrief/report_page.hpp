// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;
class QPdfWriter;

namespace velisca::ui {

// The report's pages, laid out from the top in points (1/72 inch): headings, lines of text and
// tables, a new page when the next block would not fit. Figures are right-aligned, words left.
class ReportPage {
public:
    // Begins painting on the writer's first page; false when the file cannot be painted on.
    bool begin(QPdfWriter& pdf, QPainter& painter);

    // The desktop's sans-serif face at a size in points.
    QFont font(double points, bool bold = false) const;

    double width() const { return width_; }
    double top() const { return y_; }
    double room() const { return height_ - y_; }
    void skip(double points) { y_ += points; }
    // A new page, turned to landscape or not.
    bool newPage(bool landscape = false);
    // A new page unless this much is left on this one.
    void keep(double points);

    void heading(const QString& text, double size = 11);
    // Words that wrap at the page's width.
    void paragraph(const QString& text, double size = 8.5, bool bold = false);

    // Rows of cells, the widths in fractions of the page's width; the first column is words,
    // left-aligned, the others figures, right-aligned. The first row heads the table when asked.
    void table(const std::vector<QStringList>& rows, const std::vector<double>& widths, bool headerRow = true);
    double tableHeight(std::size_t rows) const;

    QPainter& painter() { return *painter_; }

private:
    static constexpr double tableType = 7.5;  // points
    double lineHeight(const QFont& font) const;

    QPdfWriter* pdf_ = nullptr;
    QPainter* painter_ = nullptr;
    double scale_ = 1;  // device pixels per point
    double width_ = 0;
    double height_ = 0;
    double y_ = 0;
};

// A figure of the game ("47099,81", "1234,5", "-3") as the report prints it: with this many
// decimals and the thousands separated ("47.099,81"); a text that is no figure as it is.
QString reportFigure(const QString& text, int decimals);

}  // namespace velisca::ui
