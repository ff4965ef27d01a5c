#pragma once

// Seeds the federal states into an empty `bundeslaender` table of the data module.
void Bundeslaenderanlegen();
