#pragma once

#include "base/OptionFlags.h"
#include "keywords/PageAnalysis.h"
#include "shell/ScanSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace keyloom::shell {

// The page the window shows: its analysis (the page's bytes among it), the
// file it came from, the window title that names it, and the options it was
// last scanned with.
class ShownPage {
public:
    explicit ShownPage(const base::OptionFlags& flags) : m_analysis(std::make_unique<keywords::PageAnalysis>(flags)) {}

    keywords::PageAnalysis& analysis() { return *m_analysis; }
    const keywords::PageAnalysis& analysis() const { return *m_analysis; }
    // A finished scan's analysis becomes the shown one.
    void takeAnalysis(std::unique_ptr<keywords::PageAnalysis> analysis) { m_analysis = std::move(analysis); }

    const std::string& fileName() const { return m_fileName; }
    // The page shown now comes from that file ("" for none); the window title names it.
    void setFileName(std::string fileName);
    const std::string& windowTitle() const { return m_windowTitle; }
    // The page shown now was fetched from this address (a crawl's page that no
    // file makes): it is shown read-only and never saved. Cleared by setFileName.
    void setFetchedFrom(const std::string& address);
    // True while the shown page is one fetched from an address.
    bool fetched() const { return m_fetched; }

    // False while no page is scanned.
    bool scanned() const { return m_scannedWith.has_value(); }
    // Keeps what the page was just scanned with; an empty page is not scanned.
    void rememberScan(ScanSettings settings);
    void forgetScan() { m_scannedWith.reset(); }
    // True when the page was scanned with other options than these.
    bool scannedOtherwiseThan(const ScanSettings& now) const { return m_scannedWith && *m_scannedWith != now; }

private:
    std::unique_ptr<keywords::PageAnalysis> m_analysis;
    std::string m_fileName;
    std::string m_windowTitle;
    bool m_fetched = false;
    std::optional<ScanSettings> m_scannedWith;
};

} // namespace keyloom::shell
