// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/saving.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIODevice>

#include "record/output_file.hpp"
#include "ui/app/message_boxes.hpp"
#include "ui/files/italian_reasons.hpp"

namespace velisca::ui {

namespace {

// Qt's writers (the PDF and SVG writers, the PNG encoder) write into the game's one writer
// through this device. Written in order only; the position is the number of bytes written.
class OutputDevice final : public QIODevice {
public:
    explicit OutputDevice(record::OutputFile& file) : file_(file) { open(QIODevice::WriteOnly); }

    bool seek(qint64 position) override { return position == pos() && QIODevice::seek(position); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        file_.stream().write(data, static_cast<std::streamsize>(size));
        if (!file_.stream() || file_.failed()) return -1;
        return size;
    }

private:
    record::OutputFile& file_;
};

}  // namespace

std::optional<QString> saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    std::string error;
    const std::unique_ptr<record::OutputFile> file =
        record::OutputFile::open(QFile::encodeName(path).toStdString(), error);
    if (!file) return QString::fromLocal8Bit(error.c_str());
    OutputDevice device(*file);
    // A writer that gave up without a failure of the system leaves no file: the temporary one
    // goes with the writer.
    if (!write(device) && !file->failed()) return QStringLiteral("scrittura non riuscita");
    if (!file->finish(error)) return QString::fromLocal8Bit(error.c_str());
    return std::nullopt;
}

std::optional<QString> saveWholeText(const QString& path, std::string_view text)
{
    if (const auto error = record::writeWholeFile(QFile::encodeName(path).toStdString(), text))
        return QString::fromLocal8Bit(error->c_str());
    return std::nullopt;
}

void showSaveFailure(MessageBoxes& boxes, QWidget* over, const QString& path, const QString& reason)
{
    boxes.show(over, MessageBoxes::Kind::error, QString::fromLatin1(boxCaption),
               QStringLiteral("Impossibile salvare il file \"%1\": %2.")
                   .arg(QDir::toNativeSeparators(path), italianReason(reason)));
}

QString askSavePath(QWidget* over, const QString& caption, const QString& suggested, const QString& filter,
                    const QString& suffix)
{
    QFileDialog dialog(over, caption, suggested, filter);
    dialog.setObjectName(QStringLiteral("sceltaFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // A name without a suffix takes that of the kind of file chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
        const qsizetype star = chosen.indexOf(QStringLiteral("*."));
        if (star >= 0)
            dialog.setDefaultSuffix(chosen.mid(star + 2).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(' '), 0, 0));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace velisca::ui
