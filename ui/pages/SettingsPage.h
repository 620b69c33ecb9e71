#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace zol {
class SettingsBinding;
}

// A page of the main window's page control. A page starts empty and makes
// its controls when it is first shown or first needed (ensureCreated());
// until then the window's settings hold its values, so nothing on a page
// that has never been made is missed by Open or Save.
//
// Each page binds the lines of the settings file it shows to its own
// controls; the window loads the page from its settings and stores the
// page into them through that binding.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPage(QWidget* parent = nullptr);
    ~SettingsPage() override;

    // Makes the page's controls and binds its lines, once.
    void ensureCreated();
    bool isCreated() const { return m_created; }

    // The page's lines bound to its controls; makes the controls first.
    const zol::SettingsBinding& binding();

    // Why a line of the page could not be bound, or empty.
    const QString& bindingError() const { return m_bindingError; }

Q_SIGNALS:
    // The controls have just been made and bound.
    void created();

protected:
    // Makes the controls (the page's form) and binds each line the page shows.
    virtual void createControls(zol::SettingsBinding& binding) = 0;
    void showEvent(QShowEvent* event) override;

    // Makes the page's form (a class uic made from its .ui) on the page; the
    // page keeps it.
    template <class Form> Form* makeForm() {
        auto form = std::make_shared<Form>();
        form->setupUi(this);
        m_form = form;
        return form.get();
    }

private:
    void showCaptions();
    void fitCaptions();

    std::shared_ptr<void> m_form;

    std::unique_ptr<zol::SettingsBinding> m_binding;
    QString m_bindingError;
    bool m_created = false;
};
