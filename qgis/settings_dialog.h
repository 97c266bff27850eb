#pragma once

#include <QDialog>

class QLineEdit;

namespace tavimo::qgis {

// The plug-in's own settings: the folder for the wizard's result maps. Empty means the
// default: beside the saved project, else the per-user result folder.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    void accept() override;

private:
    void browse();

    QLineEdit* m_folder;
};

} // namespace tavimo::qgis
