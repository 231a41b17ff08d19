ItemTemplates = {"Shotgun", "Rocket Launcher", "Armor"}
