#pragma once

// Catalogue shapes 1 to 215 (126, 163 to 165, 169, 175, 187, 188, 195 and 196 excepted: the
// shape object builds them from several outlines). Call once at start-up, before the first
// shape is built from its number.
void RegisterShapeCatalogue1();
