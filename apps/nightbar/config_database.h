#pragma once
// The runner's stand-in for the start-up sequence's database steps, until that sequence exists: the
// framework's folders and log file, then Settings/config.db opened before the first frame and closed when
// the run ends.
//
//   nightbar::OpenConfigDatabase(contentFolder);   // before the first Step
//   ... frames ...
//   nightbar::CloseConfigDatabase();               // before the World shuts down
#include <string>

namespace nightbar {

// Sets the packed content's folders when nothing set them yet, starts the framework's paths and log file,
// and opens the database that the search folders resolve. A failure is logged and the run goes on.
void OpenConfigDatabase(const std::string& contentFolder);
void CloseConfigDatabase();

}  // namespace nightbar
