#pragma once
// Extra query parameters the SDK adds to its requests, gathered from every
// registered parameter provider.
#include <functional>
#include <map>
#include <string>

namespace OrvanePimentraVariables {

using ParameterProvider = std::function<std::map<std::string, std::string>()>;

// Providers are asked in registration order.
void RegisterParameterProvider(ParameterProvider provider);
// A new map of every provider's pairs; a later provider's value replaces an
// earlier one of the same key.
std::map<std::string, std::string> GetQZParams();

}  // namespace OrvanePimentraVariables
