#include "AboutForm.h"
#include "WindowPlacement.h"

#include "ByteCodec.h"
#include "ProgramIcon.h"
#include "WidgetFactory.h"
#include "shell/AboutText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace keyloom::gui {

AboutForm::AboutForm(std::function<void()> openUpdatesPage, QWidget* parent)
    : QWidget(parent, Qt::Window), m_openUpdatesPage(std::move(openUpdatesPage))
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ByteCodec::programText(shell::aboutWindowTitle()));
    setWindowIcon(ProgramIcon::icon());

    picIcon = WidgetFactory::label("picIcon", QString(), this);
    picIcon->setPixmap(ProgramIcon::pixmap(48));
    lblTitle = WidgetFactory::label("lblTitle", ByteCodec::programText(shell::kProductName), this);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = WidgetFactory::label("lblVersion", ByteCodec::programText(shell::kVersion), this);

    // The description's CR LF pairs are its line breaks.
    QString description = ByteCodec::programText(shell::aboutDescription());
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblDescription = WidgetFactory::label("lblDescription", description, this);
    lblDescription->setWordWrap(true);
    lblDescription->setMinimumWidth(380);

    Command1 = WidgetFactory::button("Command1", QStringLiteral("Done"), this);
    Command2 = WidgetFactory::button("Command2", QStringLiteral("Updates:"), this);
    connect(Command1, &QPushButton::clicked, this, &AboutForm::command1Click);
    connect(Command2, &QPushButton::clicked, this, &AboutForm::command2Click);

    auto* layout = new QGridLayout(this);
    layout->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(lblTitle, 0, 1);
    layout->addWidget(lblVersion, 1, 1);
    layout->addWidget(lblDescription, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    layout->addLayout(buttons, 3, 0, 1, 2);
    adjustSize();
}

void AboutForm::centreOnScreen() { gui::centreOnScreen(*this); }

void AboutForm::command1Click() { close(); }

void AboutForm::command2Click()
{
    if (m_openUpdatesPage)
        m_openUpdatesPage();
}

} // namespace keyloom::gui
