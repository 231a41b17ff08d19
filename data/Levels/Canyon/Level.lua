return {
    Title = "Canyon",
    Gravity = 9.81,
}
