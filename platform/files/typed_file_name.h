#pragma once
// The file a name typed into a save or export dialog stands for: a name typed
// without an extension gets the type's, so the file is known by it.

#include <string>
#include <string_view>

namespace tessel {

// The extension of the last name in a typed path, in lower case: what follows the
// name's last dot, when that dot is neither its first character (".notes" is a
// name) nor its last; empty when the name has none.
std::string TypedExtension(std::string_view typedPath);

// The typed path with the extension added to its name after a dot (one the name
// ends with serves).
std::string WithExtensionAdded(std::string_view typedPath, std::string_view extension);

// The file a typed path names when it is saved as a type of that extension: as
// typed when its name has an extension of its own, else with the type's added. An
// empty extension leaves the path as typed.
std::string NamedForType(std::string_view typedPath, std::string_view extension);

}  // namespace tessel
