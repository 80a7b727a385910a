#pragma once
// Where things live: the read-only data folder, the resources folder and the private folder.
// Owns the folders' locations; reading and writing files is Fetch's, Prefs' and AtomicFile's.
#include <string>

namespace eng::Paths {

// Finds data/ and resources/ next to the executable (or one level up) unless set.
void initFromExecutable(const char* argv0);
void setDataFolder(const std::string& dir);
void setResourcesFolder(const std::string& dir);
void setPrivateFolder(const std::string& dir);  // created when missing

const std::string& dataFolder();
const std::string& resourcesFolder();
const std::string& privateFolder();

// The data folder as a URL: unchanged on Android, with "file://" elsewhere.
std::string dataUrl();
bool isAndroid();

// Joins a file name to the private folder.
std::string privatePath(const std::string& name);
// The platform log's file: in the private folder; none in the browser, whose console is the log.
std::string logFile();

}  // namespace eng::Paths
