#pragma once
// One program-wide reference per window, in their order of creation.
//
// A window's constructor sets its reference first, so a window reaches every
// window created before it; the references of later windows are still empty
// while it is constructed. Handlers that reach another window test its
// reference first.
class TFNav;
class TNavset;
class TFShape;
class TFGPS;
class TfRealtime;
class TFMsg;
class TOffsets;
class TformAbout;
class TfSVP;
class TfRunline1;
class TfLatency;
class TfWaterfal;
class TfTheme;
class TfJoystick;
class TfSVPGraph;
class TfrmNTRIPSettings;
class TfRTCMParsing;

extern TFNav* FNav;
extern TNavset* Navset;
extern TFShape* FShape;
extern TFGPS* FGPS;
extern TfRealtime* fRealtime;
extern TFMsg* FMsg;
extern TOffsets* Offsets;
extern TformAbout* formAbout;
extern TfSVP* fSVP;
extern TfRunline1* fRunline1;
extern TfLatency* fLatency;
extern TfWaterfal* fWaterfal;
extern TfTheme* fTheme;
extern TfJoystick* fJoystick;
extern TfSVPGraph* fSVPGraph;
extern TfrmNTRIPSettings* frmNTRIPSettings;
extern TfRTCMParsing* fRTCMParsing;

