// What the user is told when the collection of the working directory cannot be bound at
// start-up: a French line saying what is wrong and what to do, for the failures a user can
// cause (no schema, a data file made for another schema, a schema of another layout).
#pragma once

// A FatalExplainer (platform/win/kernel/fatal.h) for the failures of BindDatabase: the
// line for the state DbVdtk and the working directory are in, nullptr when the failure
// is none of those. The text stays valid until the next call.
const char* ExplainBindingFailure(const char* condition, const char* file);

// BindDatabase with ExplainBindingFailure installed for its duration.
void BindDatabaseExplained();
