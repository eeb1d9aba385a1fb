// Barcodes of the modality form: the FEBRABAN check digits and the typeable-line conversion, a
// slip cut into the row's columns by its barcode type's pieces with the field grid, the checks of
// the slip pages when the code is left or entered, and the collection barcode of the bills pages,
// whole or by blocks.
#include "ModalidadeFixture.h"

#include "db/MemoryData.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_CodBar.h"
#include "module/Rotinas.h"

namespace {

using namespace modalidade;

// Takes barcodes and typeable lines through the check-digit functions and through the edits of the
// modality form. A slip's code is checked on leaving or on Enter, cut by the pieces of the row's
// barcode type and written to the columns and the field grid; a collection code is turned into
// blocks, amount and due date, or built from four blocks. The fixture supplies the types and
// pieces, and the expected values follow from the constants by position. The helpers recusa and
// aceita wrap an action and demand exactly one refusal box, or none.
const QString kBarra = QStringLiteral("00194123400000150000000001234567890123456789");
// The same slip as a typeable line: fields of 10, 11 and 11 digits that end in their check digit,
// then the general digit 4, the factor 1234 and the amount 0000015000, which is 150,00. The free
// field is split 5, 10 and 10 over the three fields.
const QString kLinha = QStringLiteral("00190000090123456789701234567897412340000015000");
// Value 750 cents; free field 001234 9999 005678 012 34 7777.
const QString kSlip = QStringLiteral("00194123400000007500012349999005678012347777");
// kSlip as a line: 001 9 00123 and digit 9, 4999900567 and 8, 8012347777 and 2, then 4, 1234 and
// 0000000750.
const QString kSlipLinha = QStringLiteral("00190012394999900567880123477772412340000000750");
// Collection barcodes: value identifier 6 (modulus 10) and 8 (modulus 11), due 2024-03-15.
const QString kConta10 = QStringLiteral("81660000001234500012024031512345678901234567");
// In both codes positions 5 to 15 hold the amount, 00000012345 for 123,45, and positions 20 to 27
// the date 20240315.
const QString kConta11 = QStringLiteral("81800000001234500012024031512345678901234567");
// A block is 11 digits of the barcode and a check digit. For 81660000001, doubling every other
// digit from the right and adding the digits of the products gives 7+1+3+6+2 = 19, so the digit is
// 1.
const QStringList kBlocos10 = {"816600000011", "234500012021", "403151234560", "789012345672"};
// The third block has the same eleven digits as in the list above and differs in the check digit
// alone, 6 against 0. A test below uses it to show which modulus is applied.
const QStringList kBlocos11 = {"818000000012", "234500012021", "403151234566", "789012345675"};
// Segment 6: the date from position 24, once after and once before the title's emission.
const QString kSegmento6 = QStringLiteral("86640000001234512345678202403151234567890123");
const QString kSegmento6Cedo = QStringLiteral("86630000001234512345678202301011234567890123");

// Adds two banks, four barcode types and their pieces to the form's fixture. Type 10 is the
// ordinary one, 11 names its column in lower case, 12 has no pieces and 13 has a piece that runs
// past the end of a barcode.
struct CodigoBarras : Formulario {
    void SetUp() override
    {
        Formulario::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR) VALUES (422, 'Safra', 1, 'CNAB 240')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR) VALUES (745, 'Citibank', 1, 'CNAB 240')",
                 "INSERT INTO NOVRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO) VALUES (10, 'Cobrança', 1, 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO) VALUES (11, 'Minúsculas', 1, 0)",
                 "INSERT INTO NOVRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO) VALUES (12, 'Sem peças', 1, 0)",
                 "INSERT INTO NOVRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO) VALUES (13, 'Longo', 1, 0)",
             })
            host(QString::fromUtf8(sql));
        // Positions count from 1, and leiaute is 0 for a barcode and 1 for a typeable line. In
        // kSlip, position 10 with length 10 gives 0000000750; 20 and 30 with length 6 give 001234
        // and 005678; 36 and 39 give 012 and 34. Two pieces that name the same column are put
        // together in their order.
        struct P {
            int tipo, ordem;
            const char *descricao, *campo;
            int posicao, tamanho, leiaute;
        } pecas[] = {
            {10, 1, "Banco", "CODIGO_BANCO", 1, 3, 0},
            {10, 2, "Valor", "VALOR_DOCUMENTO", 10, 10, 0},
            {10, 3, "Nosso Número", "NOSSO_NUMERO", 20, 6, 0},
            {10, 4, "Nosso Número", "NOSSO_NUMERO", 30, 6, 0},
            {10, 5, "Honorário", "VALOR_HONORARIO", 36, 3, 0},
            {10, 6, "Honorário", "VALOR_HONORARIO", 39, 2, 0},
            {10, 1, "Banco", "CODIGO_BANCO", 1, 3, 1},
            {10, 2, "Fator", "FATOR_VENCIMENTO", 34, 4, 1},
            {10, 3, "Valor", "VALOR_DOCUMENTO", 38, 10, 1},
            {11, 1, "Valor", "valor_documento", 10, 10, 0},
            {13, 1, "Carteira", "CARTEIRA", 44, 3, 0},
        };
        int seq = 1;
        for (const P &p : pecas)
            host(QStringLiteral("INSERT INTO NOVRA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, CODIGO_BANCO, ID_TIPO_CODBAR, ORDEM, DESCRICAO, NOME_CAMPO, "
                                "POSICAO, TAMANHO, TIPO) VALUES (:s, 1, :t, :o, :d, :c, :p, :n, :l)"),
                 {{"s", seq++}, {"t", p.tipo}, {"o", p.ordem}, {"d", QString::fromUtf8(p.descricao)}, {"c", QString::fromLatin1(p.campo)},
                  {"p", p.posicao}, {"n", p.tamanho}, {"l", p.leiaute}});
        // The emission date lies between the dates of the two segment 6 codes, 2023-01-01 and
        // 2024-03-15, so one of them counts as a due date and the other does not.
        titulo(1, {{"VALOR", 1000}, {"DATA_EMISSAO", "SQL:TO_DATE('01/01/2024', 'DD/MM/YYYY')"}});
    }
    // Returns the field itself, so the tests use it both to prepare the row and to read the
    // result.
    static TField *c(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *coluna) { return f->MainTable->FieldByName(QString::fromLatin1(coluna)); }
    static void enter(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *edit)
    {
        // Calls the edit's key handler directly with Return, so no focus and no real key event are
        // needed.
        int key = VK_RETURN;
        auto *e = f->Controle<TEdit>(QString::fromLatin1(edit));
        e->OnKeyDown(e, key, Qt::NoModifier);
    }
    static void sai(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *edit)
    {
        auto *e = f->Controle<TEdit>(QString::fromLatin1(edit));
        controlEvents(e)->DoExit(e);
    }
    // Sets the index and runs the click handler, which switches labels and locks. The slip tests
    // that set just the index show that the cutting reads the radio at the moment the code is
    // taken.
    static void layout(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *radio, int item)
    {
        auto *r = f->Controle<TRadioGroup>(QString::fromLatin1(radio));
        r->SetItemIndex(item);
        r->OnClick(r);
    }
    // Lists the grid as "description=value" in its own order; a closed query gives an empty list.
    // It leaves the cursor at the end, so a test has to Locate a row again before it edits one.
    QStringList grade(TF_Titulo_Pagar_Detalhe_Modalidade *f)
    {
        QStringList out;
        if (!f->Q_Grid->Active())
            return out;
        for (f->Q_Grid->First(); !f->Q_Grid->Eof(); f->Q_Grid->Next())
            out << f->Q_Grid->FieldByName("DESCRICAO_CAMPO")->AsString() + "=" + f->Q_Grid->FieldByName("VALOR_CAMPO")->AsString();
        return out;
    }
    // The box the last action showed, expected as a refusal.
    void recusa(const std::function<void()> &acao, const QString &texto)
    {
        SCOPED_TRACE(texto.toStdString());
        const size_t caixas = dialogs->shown.size();
        EXPECT_THROW(acao(), EAbort);
        ASSERT_EQ(dialogs->shown.size(), caixas + 1);
        EXPECT_EQ(dialogs->lastText(), texto);
    }
    // The counterpart: no exception and no new box; if one did appear, its text is printed with
    // the failure.
    void aceita(const std::function<void()> &acao)
    {
        const size_t caixas = dialogs->shown.size();
        EXPECT_NO_THROW(acao());
        EXPECT_EQ(dialogs->shown.size(), caixas) << dialogs->lastText().toStdString();
    }
};

const QString kMsgBarra = QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
const QString kMsgLinha = QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
const QString kQtdBarra = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
const QString kQtdLinha = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");

TEST(CodigoBarrasFebraban, SlipVectorsAndEveryChangedDigitAndTheLineConversion)
{
    EXPECT_TRUE(ValidaCodigoBarras(kBarra));
    EXPECT_TRUE(ValidaLinhaDigitavel(kLinha));
    // Raises one digit at a time by 1, with 9 going to 0, so a change at any of the 44 positions,
    // the check digit included, must be noticed.
    for (int i = 0; i < 44; ++i) {
        QString b = kBarra;
        b[i] = QChar('0' + (b[i].digitValue() + 1) % 10);
        EXPECT_FALSE(ValidaCodigoBarras(b)) << i;
    }
    // Every digit of the three checked fields; the general digit and the amount are not checked.
    for (int i = 0; i < 32; ++i) {
        QString l = kLinha;
        l[i] = QChar('0' + (l[i].digitValue() + 1) % 10);
        EXPECT_FALSE(ValidaLinhaDigitavel(l)) << i;
    }
    // The conversion takes bank and currency, then the general digit from position 33, factor and
    // amount from 34 to 47, and last the free field without the three check digits.
    EXPECT_EQ(TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelParaCodigoBarras(kLinha), kBarra);
    EXPECT_EQ(TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelParaCodigoBarras(kSlipLinha), kSlip);
    // A short line is converted as far as it goes: from 0019000009 the field's check digit falls
    // away, and the missing parts add nothing.
    EXPECT_EQ(TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelParaCodigoBarras(kLinha.left(10)), "001900000");
    // The third digit decides: 6 and 7 mean modulus 10, 8 means modulus 11. Three characters are
    // enough to tell.
    EXPECT_EQ(DigitoCodBarArrecadacao(kConta10), 10);
    EXPECT_EQ(DigitoCodBarArrecadacao("827"), 10);
    EXPECT_EQ(DigitoCodBarArrecadacao(kConta11), 11);
}

TEST_F(CodigoBarras, CollectionBarcodeGivesItsBlocksAmountAndDueDateOrIsRefused)
{
    novo(1, 33, "11", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        struct Caso {
            QString codigo;
            QStringList blocos;
            QDate vencimento;
        } casos[] = {{kConta10, kBlocos10, QDate(2024, 3, 15)}, {kConta11, kBlocos11, QDate(2024, 3, 15)},
                     {kSegmento6, {}, QDate(2024, 3, 15)}, {kSegmento6Cedo, {}, QDate()}};
        for (const Caso &k : casos) {
            SCOPED_TRACE(k.codigo.toStdString());
            // A fresh result for each case, so that no date or block of the previous code can pass
            // for this one's.
            TCodBarFEBRABAN d;
            aceita([&] { f->DesmembraCodigoBarrasArrecadacao(k.codigo, d); });
            // The segment 6 cases list no blocks, and theirs are not compared.
            if (!k.blocos.isEmpty())
                EXPECT_EQ((QStringList{d.linhaDigitavelBloco1, d.linhaDigitavelBloco2, d.linhaDigitavelBloco3, d.linhaDigitavelBloco4}), k.blocos);
            EXPECT_EQ(d.codigoBarra, k.codigo);
            EXPECT_DOUBLE_EQ(d.Valor, 123.45);
            // An invalid QDate stands for no due date: the date in kSegmento6Cedo is earlier than
            // the title's emission.
            EXPECT_EQ(d.DataVencimento, k.vencimento);
            EXPECT_EQ(f->CodigoBarrasTemVencimento(k.codigo), k.vencimento.isValid());
        }
        // A wrong general digit, and codes of 43 or 45 characters or with a letter.
        QString errado = kConta10;
        // The fourth digit is the general check digit, 6 in this code.
        errado[3] = '0';
        TCodBarFEBRABAN d;
        recusa([&] { f->DesmembraCodigoBarrasArrecadacao(errado, d); }, "Atenção! Dígito Verificador não confere!");
        // The third code has 44 characters, but one is a letter; it gets the message about the
        // number of digits, like the short and the long one.
        for (const QString &t : {kConta10.left(43), kConta10 + "1", kConta10.left(43) + "A"})
            recusa([&] { f->DesmembraCodigoBarrasArrecadacao(t, d); }, kQtdBarra);
        EXPECT_FALSE(f->CodigoBarrasTemVencimento(kConta10.left(43)));
        return mrCancel;
    });
}

TEST_F(CodigoBarras, SlipIsCutIntoTheConfiguredColumnsAndTheGridShowsAndWritesThem)
{
    novo(1, 1, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        auto *edit = f->Controle<TEdit>("edtCodBarBB");
        c(f, "ID_TIPO_CODBAR")->SetAsInteger(10);
        // No piece of type 10 names this column, so 17 has to survive the cutting.
        c(f, "CARTEIRA")->SetAsString("17");
        // "!" and an empty edit are ignored.
        for (const char *t : {"", "!"}) {
            edit->setText(QString::fromLatin1(t));
            aceita([&] { enter(f, "edtCodBarBB"); });
            EXPECT_TRUE(c(f, "NOSSO_NUMERO")->IsNull());
        }
        edit->setText(kSlip);
        aceita([&] { enter(f, "edtCodBarBB"); });
        EXPECT_EQ(c(f, "CODIGO_BANCO")->AsString(), "001");
        // The piece is read as cents: 0000000750 becomes 7,50.
        EXPECT_DOUBLE_EQ(c(f, "VALOR_DOCUMENTO")->AsFloat(), 7.5);
        EXPECT_EQ(c(f, "NOSSO_NUMERO")->AsString(), "001234005678") << "two pieces of a text column are joined";
        // 012 is stored as the number 12; the next piece, 34, is then put behind it as text, which
        // gives 1234.
        EXPECT_EQ(c(f, "VALOR_HONORARIO")->AsFloat(), 1234) << "a number column takes the first value, then the piece";
        EXPECT_EQ(c(f, "CARTEIRA")->AsString(), "17") << "a column no piece names is kept";
        // The decimal sign follows the locale, so the expected text is made with the same kind of
        // formatting.
        const QString sete = FormatFloat("0.##", 7.5);
        // Six pieces give four rows, since the grid has one row per column, not per piece.
        EXPECT_EQ(grade(f), (QStringList{"Banco=001", "Valor=" + sete, "Nosso Número=001234005678", "Honorário=1234"}));
        EXPECT_EQ(f->Controle<TDBEdit>("dbeCampoBoletoBB")->DataLink.FieldName(), "VALOR_CAMPO");

        // A value corrected in the grid reaches the row; all rows on the editor's save.
        TDataSet *g = f->Q_Grid;
        // Needed after grade, which has left the cursor past the last row.
        EXPECT_TRUE(g->Locate("NOME_CAMPO", "NOSSO_NUMERO"));
        g->Edit();
        g->FieldByName("VALOR_CAMPO")->SetAsString("42");
        // With false, the current grid row goes to the payment row while it is still being edited,
        // before its Post.
        f->SetaValorCampoBoleto(false);
        EXPECT_EQ(c(f, "NOSSO_NUMERO")->AsString(), "42");
        g->Post();
        EXPECT_TRUE(g->Locate("NOME_CAMPO", "CODIGO_BANCO"));
        g->Edit();
        g->FieldByName("VALOR_CAMPO")->SetAsString("237");
        g->Post();
        // With true, the whole grid is written, so the bank changed and posted above arrives too.
        f->SetaValorCampoBoleto(true);
        EXPECT_EQ(c(f, "CODIGO_BANCO")->AsString(), "237");
        const int linhas = g->RecordCount();
        // The rows come from the configuration; a user may change their values but not add one,
        // and the count must stay the same.
        EXPECT_THROW(g->Insert(), EAbort);
        EXPECT_EQ(g->RecordCount(), linhas);

        // The typeable line by its own pieces.
        f->Controle<TRadioGroup>("rgTipoLayoutBB")->SetItemIndex(1);
        edit->setText(kSlipLinha);
        aceita([&] { enter(f, "edtCodBarBB"); });
        EXPECT_EQ(c(f, "FATOR_VENCIMENTO")->AsString(), "1234");
        EXPECT_DOUBLE_EQ(c(f, "VALOR_DOCUMENTO")->AsFloat(), 7.5);
        EXPECT_EQ(c(f, "NOSSO_NUMERO")->AsString(), "42") << "the line's pieces leave the others";
        // The grid was rebuilt from the line's three pieces; the bank is 001 again because the
        // first of them writes that column.
        EXPECT_EQ(grade(f), (QStringList{"Banco=001", "Fator=1234", "Valor=" + sete}));
        // Back to the barcode layout, which the remaining steps of this test expect.
        f->Controle<TRadioGroup>("rgTipoLayoutBB")->SetItemIndex(0);

        // The amount of a piece named in lower case is in cents too.
        c(f, "ID_TIPO_CODBAR")->SetAsInteger(11);
        // Emptied first, otherwise the 7,50 of the previous cut would satisfy the check.
        c(f, "VALOR_DOCUMENTO")->Clear();
        edit->setText(kSlip);
        aceita([&] { enter(f, "edtCodBarBB"); });
        EXPECT_DOUBLE_EQ(c(f, "VALOR_DOCUMENTO")->AsFloat(), 7.5);

        // A type without pieces cuts nothing and shows no grid; a row without a type keeps the grid.
        c(f, "ID_TIPO_CODBAR")->SetAsInteger(10);
        // Rebuilds the grid from the row's type, with no code being entered.
        f->CarregaCamposBoleto();
        EXPECT_EQ(grade(f).size(), 4);
        c(f, "ID_TIPO_CODBAR")->Clear();
        f->CarregaCamposBoleto();
        EXPECT_EQ(grade(f).size(), 4);
        c(f, "ID_TIPO_CODBAR")->SetAsInteger(12);
        // A marker that the type without pieces must leave alone; the refusals at the end look for
        // it again.
        c(f, "NOSSO_NUMERO")->SetAsString("kept");
        aceita([&] { enter(f, "edtCodBarBB"); });
        EXPECT_EQ(c(f, "NOSSO_NUMERO")->AsString(), "kept");
        EXPECT_TRUE(grade(f).isEmpty());

        // Pieces beyond the code: refused before any column changes.
        c(f, "ID_TIPO_CODBAR")->SetAsInteger(13);
        recusa([&] { enter(f, "edtCodBarBB"); },
               "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
               "Existem campos parametrizados que vão até a posição 46 e o código de barras informado possui apenas 44 posições.");
        // Still the 17 from the start: the lengths are compared before the first column is
        // written.
        EXPECT_EQ(c(f, "CARTEIRA")->AsString(), "17");
        // Only whole codes are cut, whatever the payment form.
        c(f, "ID_TIPO_CODBAR")->SetAsInteger(10);
        // 43, 45 and 44 characters, the last with a letter. Payment form 01 skips the check
        // digits, but cutting still demands 44 digits.
        for (const QString &t : {kSlip.left(43), kSlip + "0", kSlip.left(43) + "x"}) {
            edit->setText(t);
            recusa([&] { enter(f, "edtCodBarBB"); }, kQtdBarra);
            EXPECT_EQ(c(f, "NOSSO_NUMERO")->AsString(), "kept");
        }
        return mrCancel;
    });
}

TEST_F(CodigoBarras, SlipPageChecksTheCodeOfItsPaymentFormsWhenLeft)
{
    novo(1, 1, "31", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        auto *edit = f->Controle<TEdit>("edtCodBarBB");
        c(f, "ID_TIPO_CODBAR")->SetAsInteger(10);
        QString errado = kSlip;
        // The fifth digit is the general check digit, 4 in kSlip, so everything else in the code
        // stays right.
        errado[4] = '5';
        edit->setText(errado);
        recusa([&] { sai(f, "edtCodBarBB"); }, kMsgBarra);
        // After the refusal the focus is in the edit again, so the code can be corrected at once.
        EXPECT_EQ(f->focusWidget(), edit);
        // Enter makes the same check before it cuts, so the wrong code cannot get past by that
        // way.
        recusa([&] { enter(f, "edtCodBarBB"); }, kMsgBarra);
        EXPECT_TRUE(c(f, "NOSSO_NUMERO")->IsNull()) << "nothing is cut from a wrong code";
        // Too long, too short (to the compared position and beyond) and a letter.
        struct Caso {
            QString texto;
            int layout;
            QString mensagem;
        } casos[] = {{kSlip + "0", 0, kQtdBarra}, {kSlip + "012", 0, kQtdBarra}, {kSlip.left(43), 0, kMsgBarra}, {"001", 0, kMsgBarra},
                     {kSlip.left(43) + "a", 0, kMsgBarra}, {kSlipLinha.left(31), 1, kMsgLinha}, {kSlipLinha.left(44) + "x", 1, kMsgLinha},
                     {"0019", 1, kMsgLinha}};
        for (const Caso &k : casos) {
            f->Controle<TRadioGroup>("rgTipoLayoutBB")->SetItemIndex(k.layout);
            edit->setText(k.texto);
            recusa([&] { sai(f, "edtCodBarBB"); }, k.mensagem);
        }
        // 45 digits with right field check digits pass the line's check (the positions past the end
        // count as zeros) and go on to be cut.
        f->Controle<TRadioGroup>("rgTipoLayoutBB")->SetItemIndex(1);
        edit->setText(kSlipLinha.left(45));
        // The exception is tolerated on purpose: the cutting may still refuse these 45 digits.
        // What must not appear is the message of the line's check, so just the boxes added since
        // here are searched.
        const size_t antes = dialogs->shown.size();
        try {
            sai(f, "edtCodBarBB");
        } catch (const EAbort &) {
        }
        for (size_t i = antes; i < dialogs->shown.size(); ++i)
            EXPECT_NE(dialogs->shown[i].text, kMsgLinha);
        // A wrong field check digit of the line.
        QString dac = kSlipLinha;
        // Index 20 is position 21, the check digit of the second field; 8 becomes 9.
        dac[20] = QChar('0' + (dac[20].digitValue() + 1) % 10);
        edit->setText(dac);
        recusa([&] { sai(f, "edtCodBarBB"); }, kMsgLinha);
        // Still empty after all the refusals above, so none of them wrote a piece.
        EXPECT_TRUE(c(f, "NOSSO_NUMERO")->IsNull());
        // A correct line is cut on leaving, without Enter.
        edit->setText(kSlipLinha);
        // Form 30 is checked like 31, and a correct code on such a form is cut by the leave event
        // itself.
        c(f, "MODALIDADE_PAGAMENTO")->SetAsString("30");
        aceita([&] { sai(f, "edtCodBarBB"); });
        EXPECT_EQ(c(f, "FATOR_VENCIMENTO")->AsString(), "1234");
        // Payment form "01" is not checked: leaving a barcode does nothing, Enter cuts it.
        f->Controle<TRadioGroup>("rgTipoLayoutBB")->SetItemIndex(0);
        // From here the wrong code is let in: its bad digit is at position 5, which no piece of
        // type 10 covers, so Enter cuts the usual values from it.
        c(f, "MODALIDADE_PAGAMENTO")->SetAsString("01");
        edit->setText(errado);
        aceita([&] { sai(f, "edtCodBarBB"); });
        EXPECT_TRUE(c(f, "NOSSO_NUMERO")->IsNull());
        aceita([&] { enter(f, "edtCodBarBB"); });
        EXPECT_EQ(c(f, "NOSSO_NUMERO")->AsString(), "001234005678");
        // The clear button empties the edit only.
        f->Controle<TSpeedButton>("btnApagaCodBarBB")->Click();
        EXPECT_EQ(edit->text(), "");
        EXPECT_EQ(c(f, "NOSSO_NUMERO")->AsString(), "001234005678");
        return mrCancel;
    });
}

TEST_F(CodigoBarras, SantanderStoresTheBarcodeOfTheLineAndBankPagesWantTheSlipsBank)
{
    novo(1, 33, "11", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        c(f, "ID_TIPO_CODBAR")->SetAsInteger(10);
        auto *edit = f->Controle<TEdit>("edtCodBarSantander");
        // The line layout is chosen by index alone; the page reads it when the edit is left.
        f->Controle<TRadioGroup>("rgTipoLayoutSantander")->SetItemIndex(1);
        QString dac = kLinha;
        // Position 10 is the check digit of the first field, 9 in this line.
        dac[9] = '0';
        edit->setText(dac);
        recusa([&] { sai(f, "edtCodBarSantander"); }, kMsgLinha);
        EXPECT_TRUE(c(f, "CODIGO_BARRA_BOLETO")->IsNull());
        edit->setText(kLinha);
        aceita([&] { sai(f, "edtCodBarSantander"); });
        // The column receives the converted code of 44 digits, not the 47 that were typed.
        EXPECT_EQ(c(f, "CODIGO_BARRA_BOLETO")->AsString(), kBarra);
        // From positions 38 to 47 of the line, 0000015000. Type 10 is registered for bank 1 but
        // cuts on this bank's page too, as the row names the type.
        EXPECT_DOUBLE_EQ(c(f, "VALOR_DOCUMENTO")->AsFloat(), 150);
        return mrCancel;
    });
    for (const char *forma : {"30", "31", "0"}) {
        novo(1, 41, forma, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            auto *banco = f->Controle<TEdit>("edtBanrisulBancoFornecedorTT");
            auto *edit = f->Controle<TEdit>("edtBanrisulCodBarraTT");
            // The bank is left empty on purpose; the box asking for it should depend on whether
            // there is a code.
            banco->setText("");
            edit->setText("   ");
            // Boxes are counted before the blanks are left, and any refusal is accepted except the
            // one about the bank.
            const size_t caixas = dialogs->shown.size();
            try {
                sai(f, "edtBanrisulCodBarraTT");
            } catch (const EAbort &) {
                // Blanks are a code that fails its check, but not a reason to ask for the bank.
            }
            for (size_t i = caixas; i < dialogs->shown.size(); ++i)
                EXPECT_NE(dialogs->shown[i].text, "Informe o banco do fornecedor/pagamento para continuar!");
            edit->setText(kSlip);
            recusa([&] { sai(f, "edtBanrisulCodBarraTT"); }, "Informe o banco do fornecedor/pagamento para continuar!");
            EXPECT_EQ(dialogs->shown.back().caption, ".:: Advertência ::.");
            // The focus goes to the missing bank, not back to the code.
            EXPECT_EQ(f->focusWidget(), banco);
            return mrCancel;
        });
    }
    // Safra checks "COB" but not "30"; Citibank trims its code before Enter.
    QString errado = kSlip;
    errado[4] = '5';
    for (const char *forma : {"COB", "30"}) {
        novo(1, 422, forma, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // With the bank filled in, the box about a missing bank cannot take the place of the
            // one about the check digit.
            f->Controle<TEdit>("edtSafraBancoFornecedorTT")->setText("1");
            f->Controle<TEdit>("edtSafraCodBarraTT")->setText(errado);
            if (QLatin1String(forma) == QLatin1String("COB"))
                recusa([&] { sai(f, "edtSafraCodBarraTT"); }, kMsgBarra);
            else
                aceita([&] { sai(f, "edtSafraCodBarraTT"); });
            return mrCancel;
        });
    }
    novo(1, 745, "081", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        c(f, "ID_TIPO_CODBAR")->SetAsInteger(10);
        // Trimmed to nothing, the blanks are ignored on Enter like an empty edit.
        f->Controle<TEdit>("edtCodBarCtb")->setText("   ");
        aceita([&] { enter(f, "edtCodBarCtb"); });
        // The code is 44 digits once the blanks around it are gone; untrimmed, its length would be
        // refused.
        f->Controle<TEdit>("edtCodBarCtb")->setText("  " + kSlip + " ");
        aceita([&] { enter(f, "edtCodBarCtb"); });
        EXPECT_EQ(c(f, "NOSSO_NUMERO")->AsString(), "001234005678");
        return mrCancel;
    });
}

TEST_F(CodigoBarras, LayoutChoiceRetitlesItsOwnPageLabel)
{
    novo(1, 237, "31", QStringLiteral("CNAB 240"), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        layout(f, "rgTipoLayoutBradesco", 1);
        EXPECT_EQ(f->Controle<TLabel>("Label230")->Caption(), "Linha Digitável");
        // The label of another bank's page must not follow this page's radio.
        EXPECT_EQ(f->Controle<TLabel>("lblCodBarItau")->Caption(), "Código de Barra");
        layout(f, "rgTipoLayoutBradesco", 0);
        EXPECT_EQ(f->Controle<TLabel>("Label230")->Caption(), "Código de Barra");
        return mrCancel;
    });
}

TEST_F(CodigoBarras, BillsPageTakesTheBarcodeOrFourCheckedBlocks)
{
    // Santander: blocks 1-3 give no barcode yet; block 4 fills it, both amounts and the due date.
    novo(1, 33, "11", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // Layout 1 means entry by blocks: the blocks open, while barcode and amount are locked,
        // because they now follow from the blocks.
        layout(f, "rgTipoLayoutSantanderCtaTriComCodigoBarra", 1);
        auto *barra = f->Controle<TDBEdit>("edtCodBarraSantanderCtaTriComCodigoBarra");
        auto *venc = f->Controle<TDBEdit>("edtDataVencimentoSantanderCtaTriComCodigoBarra");
        EXPECT_TRUE(barra->ReadOnly());
        EXPECT_FALSE(f->Controle<TDBEdit>("edtLinDig1SantanderCtaTriComCodigoBarra")->ReadOnly());
        EXPECT_TRUE(f->Controle<TDBEdit>("edtValorSantanderCtaTriComCodigoBarra")->ReadOnly());
        for (int i = 1; i <= 4; ++i) {
            auto *b = f->Controle<TDBEdit>(QStringLiteral("edtLinDig%1SantanderCtaTriComCodigoBarra").arg(i));
            // The blocks are filled in order, since a later block needs block 1 to be complete.
            b->setText(kBlocos10[i - 1]);
            aceita([&] { controlEvents(b)->DoExit(b); });
            if (i < 4)
                EXPECT_TRUE(c(f, "CODIGO_BARRA_BOLETO")->IsNull()) << i;
        }
        // The first 11 digits of the four blocks, joined, are the 44 of the barcode.
        EXPECT_EQ(c(f, "CODIGO_BARRA_BOLETO")->AsString(), kConta10);
        // The line keeps the four check digits and so has 48 digits.
        EXPECT_EQ(c(f, "LINHA_DIGITAVEL_BOLETO")->AsString(), kBlocos10.join(""));
        EXPECT_DOUBLE_EQ(c(f, "VALOR")->AsFloat(), 123.45);
        EXPECT_DOUBLE_EQ(c(f, "VALOR_DOCUMENTO")->AsFloat(), 123.45);
        EXPECT_EQ(c(f, "DATA_VENCIMENTO_BOLETO")->AsDateTime().date(), QDate(2024, 3, 15));
        // The date came from the barcode, so its edit is locked.
        EXPECT_TRUE(venc->ReadOnly());

        // Refusals: a short block, a letter, a wrong block digit, block 1 missing; nothing written.
        auto *b3 = f->Controle<TDBEdit>("edtLinDig3SantanderCtaTriComCodigoBarra");
        auto *b1 = f->Controle<TDBEdit>("edtLinDig1SantanderCtaTriComCodigoBarra");
        const QString doze = "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.";
        // Eleven digits, then twelve characters with a letter: both count as a block without 12
        // digits.
        for (const QString &t : {kBlocos10[2].left(11), kBlocos10[2].left(11) + "x"}) {
            b3->setText(t);
            recusa([&] { controlEvents(b3)->DoExit(b3); }, doze);
            EXPECT_EQ(f->focusWidget(), b3);
            // The flags are masked, so that other bits, such as those for the buttons, do not
            // matter.
            EXPECT_EQ(dialogs->shown.back().flags & MB_ICONWARNING, MB_ICONWARNING);
        }
        QString dv = kBlocos10[2];
        // The right digit here is 0.
        dv[11] = '9';
        b3->setText(dv);
        recusa([&] { controlEvents(b3)->DoExit(b3); }, "Atenção! Dígito Verificardo não confere!");
        b3->setText(kBlocos11[2]);  // checked by modulus 10 from block 1: its modulus-11 digit differs
        recusa([&] { controlEvents(b3)->DoExit(b3); }, "Atenção! Dígito Verificardo não confere!");
        // Block 3 is made right again, which leaves the incomplete block 1 as the one reason for
        // the refusal.
        b3->setText(kBlocos10[2]);
        b1->setText(kBlocos10[0].left(11));
        recusa([&] { controlEvents(b3)->DoExit(b3); },
               "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
        EXPECT_EQ(f->focusWidget(), b3);
        // The barcode built from the four good blocks has outlived the refusals.
        EXPECT_EQ(c(f, "CODIGO_BARRA_BOLETO")->AsString(), kConta10);

        // The barcode itself, of segment 6 with a date before the emission: no due date.
        layout(f, "rgTipoLayoutSantanderCtaTriComCodigoBarra", 0);
        EXPECT_FALSE(barra->ReadOnly());
        // Emptied first: the date from the blocks is still there and would hide whether this
        // barcode writes one.
        c(f, "DATA_VENCIMENTO_BOLETO")->Clear();
        barra->setText(kSegmento6Cedo);
        aceita([&] { controlEvents(barra)->DoExit(barra); });
        EXPECT_TRUE(c(f, "DATA_VENCIMENTO_BOLETO")->IsNull());
        // This code gives no due date, so the edit is open for the user to type it.
        EXPECT_FALSE(venc->ReadOnly());
        EXPECT_DOUBLE_EQ(c(f, "VALOR")->AsFloat(), 123.45);
        // A refused barcode leaves the blocks and the amount.
        QString errado = kConta11;
        // The check digit is 0 in kConta11.
        errado[3] = '9';
        barra->setText(errado);
        recusa([&] { controlEvents(barra)->DoExit(barra); }, "Atenção! Dígito Verificador não confere!");
        // Block 1 of the code accepted before: 86630000001 and its modulus 10 digit, 7+6+3+3+2 =
        // 21, so 9. The refused code would have begun with 818.
        EXPECT_EQ(c(f, "LINHA_DIGITAVEL_BLOCO1")->AsString(), "866300000019");
        return mrCancel;
    });
    // Bradesco: only VALOR takes the amount; modulus 11 blocks.
    novo(1, 237, "11", QStringLiteral("CNAB 240"), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // On this page the barcode is typed straight away and the blocks are derived from it, the
        // reverse of the way taken above.
        auto *barra = f->Controle<TDBEdit>("edtCodBarraBradescoCtaTriComCodigoBarra");
        barra->setText(kConta11);
        aceita([&] { controlEvents(barra)->DoExit(barra); });
        EXPECT_EQ(c(f, "LINHA_DIGITAVEL_BOLETO")->AsString(), kBlocos11.join(""));
        EXPECT_DOUBLE_EQ(c(f, "VALOR")->AsFloat(), 123.45);
        EXPECT_TRUE(c(f, "VALOR_DOCUMENTO")->IsNull());
        return mrCancel;
    });
}

TEST_F(CodigoBarras, SicoobLayoutSwitchAndClearButtonsAndBanrisulFocus)
{
    novo(1, 756, "11", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        auto *bradesco = f->Controle<TDBEdit>("edtCodBarraBradescoCtaTriComCodigoBarra");
        // Remembered so that the switch on the Sicoob page can be shown to leave another bank's
        // edit as it was.
        const bool antes = bradesco->ReadOnly();
        auto *barra = f->Controle<TDBEdit>("EdtCodBarraSicoobCtaTriComCodigoBarra");
        // The column is filled before the switch, because the lock of the due date depends on the
        // code it holds: kConta10 carries a date, so the edit is locked.
        c(f, "CODIGO_BARRA_BOLETO")->SetAsString(kConta10);
        layout(f, "RdGTipoLayoutTributosSicoob", 1);
        EXPECT_TRUE(barra->ReadOnly());
        for (int i = 1; i <= 4; ++i)
            EXPECT_FALSE(f->Controle<TDBEdit>(QStringLiteral("EdtLinDig%1SicoobCtaTriComCodigoBarra").arg(i))->ReadOnly());
        EXPECT_TRUE(f->Controle<TDBEdit>("EdtDataVencimentoSicoobCtaTriComCodigoBarra")->ReadOnly());
        EXPECT_EQ(bradesco->ReadOnly(), antes);
        // A code whose date is before the emission gives no due date, so the same switch now
        // leaves the date open.
        c(f, "CODIGO_BARRA_BOLETO")->SetAsString(kSegmento6Cedo);
        layout(f, "RdGTipoLayoutTributosSicoob", 0);
        EXPECT_FALSE(barra->ReadOnly());
        EXPECT_FALSE(f->Controle<TDBEdit>("EdtDataVencimentoSicoobCtaTriComCodigoBarra")->ReadOnly());
        // Clear barcode: edit and column emptied, focus in it; clear blocks keeps the barcode.
        c(f, "LINHA_DIGITAVEL_BOLETO")->SetAsString(kBlocos10.join(""));
        // The button for the blocks is pressed first, while there is still a barcode that it could
        // wrongly take along.
        f->Controle<TSpeedButton>("SpeedButton32")->Click();
        EXPECT_TRUE(c(f, "LINHA_DIGITAVEL_BOLETO")->IsNull());
        EXPECT_EQ(c(f, "CODIGO_BARRA_BOLETO")->AsString(), kSegmento6Cedo);
        f->Controle<TSpeedButton>("SpeedButton30")->Click();
        EXPECT_EQ(barra->text(), "");
        EXPECT_TRUE(c(f, "CODIGO_BARRA_BOLETO")->IsNull());
        EXPECT_EQ(f->focusWidget(), barra);
        return mrCancel;
    });
    novo(1, 41, "11", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // The Banrisul page shows the same refusals as Santander, but the focus ends elsewhere, so
        // it is tested apart.
        layout(f, "RdGTipoLayoutTributosBanrisul", 1);
        auto *b1 = f->Controle<TDBEdit>("EdtLinDig1BanrisulCtaTriComCodigoBarra");
        auto *b3 = f->Controle<TDBEdit>("edtLinDig3BanrisulCtaTriComCodigoBarra");
        b1->setText(kBlocos10[0].left(11));
        b3->setText(kBlocos10[2]);
        recusa([&] { controlEvents(b3)->DoExit(b3); },
               "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
        // With block 1 incomplete the focus goes to the barcode edit; on the Santander page it
        // stays in the block that was left.
        EXPECT_EQ(f->focusWidget(), f->Controle("EdtCodBarraBanrisulCtaTriComCodigoBarra"));
        b1->setText(kBlocos10[0]);
        QString dv = kBlocos10[2];
        dv[11] = '9';
        b3->setText(dv);
        recusa([&] { controlEvents(b3)->DoExit(b3); }, "Atenção! Dígito Verificardo não confere!");
        // For a wrong check digit in block 3 the focus goes to block 1, so a change to the shared
        // checks must keep the target of each page.
        EXPECT_EQ(f->focusWidget(), b1);
        return mrCancel;
    });
}

}  // namespace
