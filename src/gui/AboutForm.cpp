/*
 * Builds a window from texts and an icon that other parts supply, and wires its two buttons. The
 * constructor does most of the work: it makes the widgets, connects the buttons, lays everything
 * out in a grid and sizes the window to fit. "Updates:" goes through openUpdatesPage, which writes
 * a note beside the button and then calls the function given at construction.
 */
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
    // Closing deletes the object, so it has to be made with new, and a pointer to it dangles after
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ByteCodec::programText(shell::aboutWindowTitle()));
    setWindowIcon(ProgramIcon::icon());

    m_icon = WidgetFactory::label("picIcon", QString(), this);
    m_icon->setPixmap(ProgramIcon::pixmap(48));
    m_title = WidgetFactory::label("lblTitle", ByteCodec::programText(shell::kProductName), this);
    QFont titleFont = m_title->font();
    // The title is 1.6 times the label's own size: 10 points become 16.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_version = WidgetFactory::label("lblVersion", ByteCodec::programText(shell::kVersion), this);

    // The description's CR LF pairs are its line breaks.
    QString description = ByteCodec::programText(shell::aboutDescription());
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_description = WidgetFactory::label("lblDescription", description, this);
    m_description->setWordWrap(true);
    m_description->setMinimumWidth(380);

    m_done = WidgetFactory::button("Command1", QStringLiteral("Done"), this);
    m_updates = WidgetFactory::button("Command2", QStringLiteral("Updates:"), this);
    m_updatesNote = WidgetFactory::label("lblUpdatesNote", QString(), this);
    connect(m_done, &QPushButton::clicked, this, &AboutForm::close);
    connect(m_updates, &QPushButton::clicked, this, &AboutForm::openUpdatesPage);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(m_title, 0, 1);
    layout->addWidget(m_version, 1, 1);
    layout->addWidget(m_description, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_updates);
    buttons->addWidget(m_updatesNote, 1);
    buttons->addWidget(m_done);
    layout->addLayout(buttons, 3, 0, 1, 2);
    adjustSize();
}

// The gui:: prefix picks the free function; without it the name would find this method, which
// takes no argument.
void AboutForm::centreOnScreen() { gui::centreOnScreen(*this); }

void AboutForm::openUpdatesPage()
{
    m_updatesNote->setText(
        QStringLiteral("Opening %1 in the web browser").arg(ByteCodec::programText(shell::kWebAddress)));
    // Calling an empty std::function throws, so without a function the button only shows the note.
    if (m_openUpdatesPage)
        m_openUpdatesPage();
}

} // namespace keyloom::gui
