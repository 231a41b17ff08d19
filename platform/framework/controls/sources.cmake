# Sources of this part of the framework, relative to this folder.
set(VEX_SOURCES
    Button.cpp
    ComboBox.cpp
    Edit.cpp
    HeaderCtrl.cpp
    ListCtrl.cpp
    ListBox.cpp
    ScrollBar.cpp
    WndScroll.cpp
    Static.cpp
    ProgressCtrl.cpp
    SliderCtrl.cpp
    SpinButtonCtrl.cpp
    TabCtrl.cpp
    TreeCtrl.cpp
    ToolTipCtrl.cpp
)
