// PIX keys on the four pages that take one: the key-type limits, the keys a type lets through,
// the checks on leaving the key, the Banrisul choice between a key and bank data, and the save.
#include "ModalidadeFixture.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Drives the PIX key control of four bank pages by the form's own events, then reads back the
// control, the row's column and the message boxes. The tests create title 1, open a new payment
// row through novo and act on the form in its callback. The helpers hide that one page holds the
// key in a memo and the others in a line edit, so the same steps can run over the table of pages.
// The key type is chosen before the key is put in, because a type change can empty the key.
// CancelUpdates then drops the pending row before the next form opens.
struct ChavePix : Formulario {
    // Reads the row's column, not the control, so it shows what the form has really stored.
    static QString v(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *coluna) { return f->MainTable->FieldByName(QString::fromLatin1(coluna))->AsString(); }

    // One key typed into the control, through the form's key handling.
    static void tecla(QWidget *w, QChar c)
    {
        // Character 8 stands for backspace in these tests; its event carries no text, so a handler
        // has to go by the key code.
        const bool apaga = c == QChar(8);
        // Qt's codes for letters are those of the capitals: 'a' (97) becomes 'A' (65), which is
        // Qt::Key_A. Digits stay as they are.
        const int key = apaga ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
        QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, apaga ? QString() : QString(c));
        // sendEvent returns after the event has been handled, so the text can be compared straight
        // afterwards.
        QApplication::sendEvent(w, &ev);
    }
    static void digita(QWidget *w, const char *texto)
    {
        for (const char *p = texto; *p; ++p)
            tecla(w, QChar::fromLatin1(*p));
    }
    static QString texto(QWidget *w)
    {
        if (auto *m = qobject_cast<TCustomMemo *>(w))
            return m->Text();
        return qobject_cast<QLineEdit *>(w)->text();
    }
    // The text put in as the user's own change.
    static void poe(QWidget *w, const QString &t)
    {
        // Unlike tecla, this puts the text in whole and sends no key events, so a test can place a
        // key that typing would have filtered.
        if (auto *m = qobject_cast<TCustomMemo *>(w))
            m->SetText(t);
        else
            qobject_cast<QLineEdit *>(w)->setText(t);
    }
    static void poeUm(QWidget *w) { poe(w, QStringLiteral("7")); }
    static void limpa(QWidget *w) { poe(w, QString()); }
    // Banrisul takes a key only on its PIX clearing chamber.
    static void preparaLugar(TF_Titulo_Pagar_Detalhe_Modalidade *f, int banco)
    {
        if (banco != 41)
            return;
        // The handler is called by hand after the index is set, so the page is ready for a key
        // before the type is chosen.
        f->Controle<TDBRadioGroup>("rgpBanrisulCamaraCompensacao")->SetItemIndex(2);
        f->rgpBanrisulCamaraCompensacaoClick();
    }
    // Runs the leave event directly, without moving the focus; a refusal comes back to the caller
    // as EAbort.
    static void sai(QWidget *w) { controlEvents(w)->DoExit(w); }
    static void tipo(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *radio, int indice)
    {
        auto *r = f->Controle<TDBRadioGroup>(QString::fromLatin1(radio));
        r->SetItemIndex(indice);
        r->Click(r);
    }
};

struct Lugar {
    int banco;
    const char *leiaute;
    const char *tipo, *chave;
};
// The layout text goes to novo together with the bank; two of the pages are opened with CNAB 240
// and two with none.
const Lugar lugares[] = {{341, "CNAB 240", "cxTipoChave", "memoChave"},
                         {237, "CNAB 240", "cxDBRG_tipo_chave_pix", "DBM_chave_pix"},
                         {637, "", "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"},
                         {41, "", "ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix"}};

TEST(ChavePixLimites, EachKeyTypeHasItsLength)
{
    // The pair is radio index and limit. The telephone's 14 are "+55" and 11 digits, the
    // CPF/CNPJ's 14 the longer of its two lengths; -1, no type chosen, gets the 36 of the random
    // key.
    const std::pair<int, int> casos[] = {{0, 14}, {1, 77}, {2, 14}, {3, 36}, {4, 36}, {-1, 36}};
    for (const auto &c : casos)
        EXPECT_EQ(TF_Titulo_Pagar_Detalhe_Modalidade::LimiteChavePix(c.first), c.second) << c.first;
}

TEST_F(ChavePix, TelephoneTakesDigitsAndTheCountryCode)
{
    titulo(1, {{"VALOR", 1000}});
    for (const Lugar &l : lugares) {
        SCOPED_TRACE(l.chave);
        novo(1, l.banco, "45", QString::fromLatin1(l.leiaute), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            preparaLugar(f, l.banco);
            tipo(f, l.tipo, 0);
            QWidget *chave = f->Controle(QString::fromLatin1(l.chave));
            // The letter and the typed plus are dropped, 6, 5 and 9 stay, and the form puts +55 in
            // front.
            digita(chave, "6a5+9");
            EXPECT_EQ(texto(chave), "+55659");
            // Six characters are already there, so eight of these eleven digits fit before the
            // limit of 14.
            digita(chave, "12345678901");
            EXPECT_EQ(texto(chave), "+5565912345678");  // 14: the telephone limit
            // One digit left: the prefix comes back first, backspace then takes the digit.
            poeUm(chave);
            tecla(chave, QChar(8));
            EXPECT_EQ(texto(chave), "+55");
            // A bare prefix is not refused on leaving and reaches the column as it stands.
            sai(chave);
            EXPECT_EQ(v(f, "CHAVE_PIX"), "+55");
            // CPF/CNPJ lets only digits through.
            tipo(f, l.tipo, 2);
            if (QLatin1String(l.chave) == QLatin1String("memoChave"))
                EXPECT_EQ(texto(chave), "");  // Itaú empties the key on a type change
            else
                EXPECT_EQ(texto(chave), "+55");
            // Three of the pages still hold "+55" here, which would otherwise stand before the
            // digits typed next.
            limpa(chave);
            digita(chave, "123.456-78");
            EXPECT_EQ(texto(chave), "12345678");
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

TEST_F(ChavePix, LeavingTheKeyChecksItsType)
{
    titulo(1, {{"VALOR", 1000}});
    const QString email = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
    const QString cpf = QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
    // An empty recusa means that the key is accepted; guardada is then the expected column value,
    // and is not read for a refused key. Twelve digits lie between the two allowed lengths, blanks
    // pass the e-mail check unchanged, and letters are stored as capitals.
    struct Caso {
        int tipo;
        const char *chave;
        QString recusa;
        const char *guardada;
    } casos[] = {{2, "12345678901", {}, "12345678901"},
                 {2, "12345678000190", {}, "12345678000190"},
                 {2, "123456789012", cpf, nullptr},
                 {1, "fulano.exemplo.com", email, nullptr},
                 {1, "fulano@exemplo.com", {}, "FULANO@EXEMPLO.COM"},
                 {1, "   ", {}, "   "},
                 {3, "abcd-ef", {}, "ABCD-EF"}};
    for (const Lugar &l : lugares)
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(l.chave) + " " + c.chave);
            novo(1, l.banco, "45", QString::fromLatin1(l.leiaute), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
                preparaLugar(f, l.banco);
                // The type comes first: the Itaú page empties its key on a type change, so a key
                // put in earlier would be lost.
                tipo(f, l.tipo, c.tipo);
                QWidget *chave = f->Controle(QString::fromLatin1(l.chave));
                poe(chave, QString::fromLatin1(c.chave));
                if (!c.recusa.isEmpty()) {
                    EXPECT_THROW(sai(chave), EAbort);
                    EXPECT_EQ(dialogs->lastText(), c.recusa);
                    EXPECT_EQ(texto(chave), QString::fromLatin1(c.chave));  // kept until corrected
                } else {
                    // The boxes are counted before leaving, because an accepted key must add none
                    // to those already shown.
                    const size_t caixas = dialogs->shown.size();
                    sai(chave);
                    EXPECT_EQ(dialogs->shown.size(), caixas);
                    EXPECT_EQ(v(f, "CHAVE_PIX"), QString::fromLatin1(c.guardada));
                }
                return mrCancel;
            });
            editor()->Q_Titulo_Modalidade->CancelUpdates();
        }
}

TEST_F(ChavePix, BanrisulBankDataOrKey)
{
    titulo(1, {{"VALOR", 1000}});
    novo(1, 41, "45", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        const char *conta[] = {"edtBanrisulBancoFornecedor", "dbAgFornBanrisul", "dbDigAgFornBanrisul", "dbCcFornBanrisul", "dbDigCcFornBanrisul"};
        auto *tipoChave = f->Controle<TDBRadioGroup>("ckb_Banrisul_tipo_chave_pix");
        // A disabled choice counts as bank data, so it is enabled first; otherwise the two key
        // types below could not lock the edits.
        tipoChave->setEnabled(true);
        // Index 4 stands for bank data and opens the account edits; 0 and 3 are key types and lock
        // them.
        for (const std::pair<int, bool> caso : {std::pair{4, true}, std::pair{0, false}, std::pair{3, false}}) {
            SCOPED_TRACE(caso.first);
            tipo(f, "ckb_Banrisul_tipo_chave_pix", caso.first);
            for (const char *nome : conta)
                EXPECT_EQ(!f->Controle<TDBEdit>(nome)->isReadOnly(), caso.second) << nome;
            EXPECT_EQ(f->Controle("btnBanrisulBancoFornecedor")->isEnabled(), caso.second);
        }
        // A disabled choice means bank data too.
        tipoChave->setEnabled(false);
        f->ckb_Banrisul_tipo_chave_pixClick();
        EXPECT_FALSE(f->Controle<TDBEdit>("dbCcFornBanrisul")->isReadOnly());
        return mrCancel;
    });
}

TEST_F(ChavePix, SavingRunsTheKeyCheckAndRefusesAKeyOverItsLimit)
{
    titulo(1, {{"VALOR", 1000}});
    // Here the type is the column's text, not the radio index: "03" gets the CPF/CNPJ check that
    // index 2 gets above.
    struct Caso {
        const char *tipo;
        const char *chave;
        QString recusa;
    } casos[] = {
        {"03", "123456789012", QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.")},
        // Kept over a change from the random key to the telephone.
        {"01", "+55659123456789012", QStringLiteral("A Chave PIX tem mais de 14 caracteres, o limite do Tipo Chave escolhido!\r\nFavor verificar.")},
        {"05", "", {}},
        {"03", "12345678901", {}},
    };
    int gravadas = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        novo(1, 41, "45", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // The columns are written directly, past the key handling that would cut the text.
            // That is how the 18 characters of the second case get beyond the telephone's 14.
            TDataSet *ds = f->MainTable;
            ds->FieldByName("CODIGO_COMPENSACAO")->SetAsString("009");
            ds->FieldByName("TIPO_CHAVE")->SetAsString(QString::fromLatin1(c.tipo));
            ds->FieldByName("CHAVE_PIX")->SetAsString(QString::fromLatin1(c.chave));
            ds->FieldByName("VALOR")->SetAsFloat(10);
            if (!c.recusa.isEmpty()) {
                EXPECT_THROW(f->B_Grava->Click(), EAbort);
                EXPECT_EQ(dialogs->lastText(), c.recusa);
                return mrCancel;
            }
            f->B_Grava->Click();
            // Counted inside the callback, so the total also shows that the saves were reached.
            ++gravadas;
            return mrNone;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
    EXPECT_EQ(gravadas, 2);
    // Two cases are saved, bank data without a key and the valid CPF; the refused ones must leave
    // no row in the database.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE WHERE CODIGO_BANCO_MODALIDADE = 41").toInt(), 2);
}

}  // namespace
