#pragma once
// Extra query parameters the SDK adds to its requests, gathered from every
// registered parameter provider.
#include <functional>
#include <string>

#include <tsl/ordered_map.h>

namespace OrvanePimentraVariables {

// Kept in the order they were added: the requests send them so.
using Parameters = tsl::ordered_map<std::string, std::string>;
using ParameterProvider = std::function<Parameters()>;

// Providers are asked in registration order.
void RegisterParameterProvider(ParameterProvider provider);
// A new set of every provider's pairs, in the providers' order; a later
// provider's value replaces an earlier one of the same key, in its place.
Parameters GetQZParams();

}  // namespace OrvanePimentraVariables
