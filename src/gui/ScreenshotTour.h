#pragma once

#include <QString>
#include <QStringList>

namespace keyloom::gui {

class MainForm;

// Loads a page into the window and saves a picture of the window with each
// tab in front into `folder` (the README's screenshots are made this way).
// `size` is "WIDTHxHEIGHT", "min" for the smallest size the window allows, or
// empty for the README's size. Returns the process exit code.
int runScreenshotTour(MainForm& window, const QString& page, const QString& folder, const QString& size = {});

// Opens a site's folder in the Open Folder table, selects its home page (the
// first row whose file is index.html) so that the panel lists its links, and
// saves a picture of the table to `file`. Returns the process exit code.
int runFolderScreenshot(MainForm& window, const QString& site, const QString& file);

// Crawls a site from `start` (URL=FOLDER `mappings`) into the table and saves a
// picture of it to `file` once the crawl has ended. Returns the process exit code.
int runCrawlScreenshot(MainForm& window, const QString& start, const QStringList& mappings, const QString& file);

} // namespace keyloom::gui
