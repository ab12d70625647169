#pragma once
#include <functional>
#include <map>
#include <string>

struct ALLEGRO_BITMAP;

// Each topic file adds the images it paints to one table, by base name.
using InterfacePainter = std::function<ALLEGRO_BITMAP*()>;
using PainterTable = std::map<std::string, InterfacePainter>;

void AddIconPainters(PainterTable& table);
void AddHudPainters(PainterTable& table);
void AddButtonPainters(PainterTable& table);
void AddCardPainters(PainterTable& table);
void AddDialogPainters(PainterTable& table);
void AddTitlePainters(PainterTable& table);
void AddMapAlertPainters(PainterTable& table);
void AddWeaponIconPainters(PainterTable& table);
