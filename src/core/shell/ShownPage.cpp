/*
 * Names the page shown and builds its window title. setFetchedFrom sets the fetched flag after
 * setFileName, because setFileName clears it.
 */
#include "shell/ShownPage.h"

#include "shell/AboutText.h"

namespace keyloom::shell {

void ShownPage::setFileName(std::string fileName)
{
    // The title is built before fileName is moved from.
    m_windowTitle = fileName + "   " + kProductName + " " + kVersion;
    m_fileName = std::move(fileName);
    m_fetched = false;
}

void ShownPage::setFetchedFrom(const std::string& address)
{
    setFileName(address);
    m_fetched = true;
}

void ShownPage::rememberScan(ScanSettings settings) { m_scannedWith.emplace(std::move(settings)); }

} // namespace keyloom::shell
