#pragma once

// Registers the builders of the catalogue's single-outline shapes: 1 to 158 (126 excepted:
// it is built by the shape object from several outlines) and the flowers, speech bubbles,
// crosses, sickles, light bulb and lens forms. Call once at start-up, before the first
// shape is built from its number.
void RegisterShapeCatalogue1();
