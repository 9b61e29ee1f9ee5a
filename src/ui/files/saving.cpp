// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/saving.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include "ui/app/message_boxes.hpp"
#include "ui/files/italian_reasons.hpp"

namespace velisca::ui {

std::optional<QString> saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (!write(file)) {
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("scrittura non riuscita");
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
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
