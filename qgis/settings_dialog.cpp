/*
 * Lets the user type or browse to the folder for result maps and stores it through
 * setConfiguredResultFolder(). The constructor fills the field from the stored setting; after
 * that, edits and browse() change just the field. The setting is written in accept(), so Cancel
 * leaves it as it was.
 */
#include "qgis/settings_dialog.h"

#include "qgis/help_page.h"
#include "qgis/result_folder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavimo::qgis {

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent), m_folder(new QLineEdit(this))
{
    setObjectName(QStringLiteral("tavimoSettingsDialog"));
    setWindowTitle(QCoreApplication::translate("tavimo::qgis", "tavimo settings"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        QCoreApplication::translate("tavimo::qgis",
                                    "Folder for the AHP wizard's result maps. Leave it empty to keep them beside the "
                                    "saved project (in tavimo_results), or in your own result folder while the "
                                    "project is not saved."),
        this);
    label->setWordWrap(true);
    layout->addWidget(label);
    // Made without a parent: addLayout() below gives it to the main layout.
    auto* row = new QHBoxLayout();
    m_folder->setObjectName(QStringLiteral("resultFolderEdit"));
    m_folder->setText(configuredResultFolder());
    m_folder->setPlaceholderText(QCoreApplication::translate("tavimo::qgis", "beside the saved project"));
    m_folder->setClearButtonEnabled(true);
    label->setBuddy(m_folder);
    row->addWidget(m_folder, 1);
    auto* browse = new QPushButton(QCoreApplication::translate("tavimo::qgis", "Browse..."), this);
    browse->setObjectName(QStringLiteral("browseButton"));
    connect(browse, &QPushButton::clicked, this, &SettingsDialog::browse);
    row->addWidget(browse);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                         this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);
    // Help opens the page in the user's browser and leaves the dialog open.
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [] { QDesktopServices::openUrl(helpPageUrl(QStringLiteral("results"))); });
    layout->addWidget(buttons);
    // Comes last because the height hint depends on the widgets already in the layout.
    resize(520, sizeHint().height());
}

void SettingsDialog::browse()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QCoreApplication::translate("tavimo::qgis", "Folder for result maps"), m_folder->text());
    // A cancelled file dialog returns an empty string, which must not wipe the folder already in
    // the field.
    if (!chosen.isEmpty()) {
        m_folder->setText(chosen);
    }
}

void SettingsDialog::accept()
{
    // The text needs no tidying here, since the setter trims and cleans it: " /data/maps/ " is
    // stored as "/data/maps", and blanks alone select the default folder.
    setConfiguredResultFolder(m_folder->text());
    QDialog::accept();
}

} // namespace tavimo::qgis
