// The payment-form lists of the bank tabs: their positions and codes as tables, checked against
// the interbank CNAB 240 payment forms, and what a choice writes or clears on each bank.
#include "ModalidadeFixture.h"

#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Formas.h"

#include <QRegularExpression>

namespace {

using namespace modalidade;

// Accents and case left aside, as a sorted list compares its captions.
QString dobra(const QString &s)
{
    // The order matters: decomposition turns "é" into "e" plus a combining mark, and only then can
    // the expression remove the mark. "Crédito" becomes "CREDITO". Trimming also takes off a
    // trailing tab, so the tabs in the captions do not affect the sort check.
    QString d = s.normalized(QString::NormalizationForm_D);
    d.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036f}]")));
    return d.toUpper().trimmed();
}

TEST(FormasLancamento, EachListHasItsPositionsAndCodes)
{
    // For each bank, the length of its list and a sample of positions with their codes. The
    // handlers work from the position, so an item inserted or moved would shift the code of those
    // after it; the sample and the length make that show.
    struct Caso {
        int banco;
        int itens;
        QList<std::pair<int, const char *>> posicoes;  // position -> code
    } casos[] = {
        {1, 16, {{0, "01"}, {5, "10"}, {8, "11"}, {11, "18"}, {15, "24"}}},
        {356, 19, {{3, "10"}, {4, "11"}, {8, "20"}, {14, "27"}, {18, "43"}}},
        {409, 9, {{0, "01"}, {3, "04"}, {6, "05"}, {8, "07"}}},
        {745, 5, {{0, "071"}, {2, "073"}, {3, "081"}, {4, "083"}}},
        {341, 23, {{0, "01"}, {8, "16"}, {15, "28"}, {20, "60"}, {21, "45"}, {22, "47"}}},
        {33, 18, {{0, "01"}, {1, "03"}, {8, "20"}, {17, "35"}}},
        {237, 33, {{0, "99"}, {12, "30"}, {17, "47"}, {18, "45"}, {31, "25"}, {32, "26"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        const TListaFormas *l = ListaFormasDoBanco(c.banco);
        // Stops the test here if the bank has no list, since the next lines dereference the
        // pointer.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->itens.size(), c.itens);
        // QList::value returns a default item for a position past the end, so a list that is too
        // short fails the comparison instead of reading out of range.
        for (const auto &[p, codigo] : c.posicoes)
            EXPECT_EQ(l->itens.value(p).codigo, QString::fromLatin1(codigo)) << p;
        QStringList codigos;
        for (const TItemForma &i : l->itens)
            codigos << i.codigo;
        // removeDuplicates returns how many entries it took out, so 0 means that no code of this
        // list repeats.
        EXPECT_EQ(codigos.removeDuplicates(), 0) << "a code named twice";
    }
    // The CNAB 240 Bradesco list is sorted, and its tab characters are part of the captions.
    const TListaFormas *b = ListaFormasDoBanco(237);
    // Compares each caption with the one before it, folded by dobra; equal captions are allowed.
    for (int i = 1; i < b->itens.size(); ++i)
        EXPECT_LE(QString::compare(dobra(b->itens[i - 1].legenda), dobra(b->itens[i].legenda)), 0) << i;
    // Four of the 33 captions carry no trailing tab and the other 29 must end with one.
    // DESCRICAO_MODALIDADE receives the caption as it is, so a tab added or lost here changes the
    // stored text.
    const QList<int> semTab{12, 16, 17, 18};
    for (int i = 0; i < b->itens.size(); ++i)
        EXPECT_EQ(b->itens[i].legenda.endsWith(QLatin1Char('\t')), !semTab.contains(i)) << i;
    // The first caption has a space before its tab, which the loop above would not notice.
    EXPECT_TRUE(b->itens[0].legenda.endsWith(QLatin1String(" \t")));
}

// The payment forms of the interbank CNAB 240 layout, by code, with words any bank's caption of
// that code carries. The banks' own codes (Unibanco, Citibank, Itaú "06", "07", "28", "60",
// Santander "35", Bradesco "99") are not in it.
TEST(FormasLancamento, CnabCodesNameTheirPaymentForm)
{
    // The words are written as dobra returns them, in capitals and without accents. Several words
    // for a code are alternatives, as the banks phrase the same form differently: code 41 passes
    // with "OUTRA TITULARIDADE" or with "OUTRO TITULAR".
    const QMap<QString, QStringList> febraban = {
        {"01", {"CREDITO EM CONTA CORRENTE"}}, {"02", {"CHEQUE", "ADMINISTRATIVO"}}, {"03", {"DOC"}},
        {"04", {"CARTAO SALARIO"}}, {"05", {"POUPANCA"}}, {"10", {"OP", "ORDEM DE PAGAMENTO", "RECIBO"}},
        {"11", {"CODIGO DE BARRAS"}}, {"13", {"CONCESSIONARIAS"}}, {"16", {"DARF NORMAL"}}, {"17", {"GPS"}},
        {"18", {"DARF SIMPLES"}}, {"19", {"IPTU"}}, {"20", {"AUTENTICACAO"}}, {"21", {"DARJ"}}, {"22", {"ICMS"}},
        {"23", {"DR"}}, {"24", {"ITCMD"}}, {"25", {"IPVA"}}, {"26", {"LICENCIAMENTO"}}, {"27", {"DPVAT"}},
        {"30", {"PROPRIO BANCO", "NO ITAU"}}, {"31", {"OUTROS BANCOS"}}, {"40", {"EXTRATO DE CONTA CORRENTE"}},
        {"41", {"OUTRA TITULARIDADE", "OUTRO TITULAR"}}, {"43", {"MESMA TITULARIDADE", "MESMO TITULAR"}},
        {"44", {"CONTA INVESTIMENTO"}}, {"45", {"PIX TRANSFERENCIA"}}, {"47", {"PIX QR-CODE"}}, {"50", {"DEBITO EM CONTA"}},
        {"70", {"GESTAO DE CAIXA"}}, {"71", {"JUDICIAL EM CONTA CORRENTE"}}, {"72", {"JUDICIAL EM POUPANCA"}}, {"73", {"EXTRATO DE CONTA INVESTIMENTO"}},
    };
    int conferidos = 0;
    // Banks 409 and 745 are left out because their codes are their own. An equal number there,
    // such as "04", need not mean the same form.
    for (int banco : {1, 356, 341, 33, 237}) {
        for (const TItemForma &i : ListaFormasDoBanco(banco)->itens) {
            // A code the table does not know is skipped, not failed, which is why the checked ones
            // are counted.
            if (!febraban.contains(i.codigo))
                continue;
            const QString legenda = dobra(i.legenda);
            bool nomeia = false;
            // One matching word is enough, and it may stand anywhere in the caption.
            for (const QString &palavra : febraban.value(i.codigo))
                nomeia = nomeia || legenda.contains(palavra);
            EXPECT_TRUE(nomeia) << banco << " " << i.codigo.toStdString() << " " << i.legenda.toStdString();
            ++conferidos;
        }
    }
    // Keeps the test from passing by skipping. The five lists hold 16 + 19 + 23 + 18 + 33 = 109
    // items, so at most 18 may be missing from the table before this fails.
    EXPECT_GT(conferidos, 90);
}

// Fixture for the choices on the bank tabs. escolhe makes the choice, v reads the resulting
// columns, and existente repeats a check on a stored row, where several defaults of a new row must
// not be applied.
struct Lancamento : Formulario {
    // Chooses an item of a tab's list as the user does and runs its handler.
    static void escolhe(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *combo, int posicao)
    {
        auto *c = f->Controle<TDBComboBox>(QString::fromLatin1(combo));
        // In a helper, ASSERT_NE leaves only the helper: the test goes on and its later checks
        // fail too, so the missing control is the first failure to look at.
        ASSERT_NE(c, nullptr) << combo;
        // The index is set first and the close-up handler is then called directly, with the same
        // position, so no drop-down has to open.
        c->SetItemIndex(posicao);
        c->OnCloseUp(c, posicao);
    }
    // Gives text only. Where Null must be told apart from an empty text or from 0, the tests ask
    // the field itself.
    static QString v(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *coluna) { return f->MainTable->FieldByName(QString::fromLatin1(coluna))->AsString(); }

    // The form shown on a stored modality row, the handler acting on it.
    void existente(int id, const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade *)> &acao)
    {
        TQuery *m = modalidades(1);
        // AlteraRegistro receives the whole dataset, so the cursor must already stand on the
        // wanted row.
        ASSERT_TRUE(m->Locate("ID_TITULO_PAGAR_MODALIDADE", id));
        // The callback is registered before AlteraRegistro, because it has to act while that call
        // holds the form open.
        modal->expect([&](TForm *) {
            acao(form());
            // The edit is abandoned before the form closes, and CancelUpdates then drops what the
            // query still holds, so the stored row keeps its values.
            form()->MainTable->Cancel();
            return mrCancel;
        });
        form()->AlteraRegistro(m);
        m->CancelUpdates();
    }
};

TEST_F(Lancamento, BancoDoBrasilDarfSimplesOnNewAndExistingRowsAndOnlyForBank1)
{
    titulo(1, {{"VALOR", 1000}});
    novo(1, 1, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // Position 11 of the bank 1 list is code 18, as the table in the first test has it.
        escolhe(f, "dbFormaLancamento", 11);
        EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), "18");
        EXPECT_EQ(v(f, "DESCRICAO_MODALIDADE"), "Tributo - DARF Simples");
        EXPECT_EQ(v(f, "FINALIDADE_DOC"), "98");
        EXPECT_EQ(v(f, "CODIGO_RECEITA_TRIBUTO"), "6106");
        // Compares the value itself, as the column must hold a real 0 here, whereas the stored row
        // below must keep it Null.
        EXPECT_EQ(f->MainTable->FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA")->Value(), QVariant(0));
        // The list's "F" does not outlive the mapping: a tribute shows no favoured data.
        EXPECT_EQ(v(f, "TIPO_PESSOA_FAVORECIDO"), "");
        return mrCancel;
    });
    editor()->Q_Titulo_Modalidade->CancelUpdates();
    // The stored purpose 20 differs from the 98 a new row receives, so an overwrite would be seen.
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_BANCO_MODALIDADE, "
         "MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, FINALIDADE_DOC) VALUES (7, 1, 100, 1, '01', 'Crédito em Conta Corrente', '20')");
    existente(7, [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // The same choice as above: the code changes to 18, but the purpose, the revenue code and
        // the accumulated revenue are defaults of a new row and stay untouched.
        escolhe(f, "dbFormaLancamento", 11);
        EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), "18");
        EXPECT_EQ(v(f, "FINALIDADE_DOC"), "20");
        EXPECT_EQ(v(f, "CODIGO_RECEITA_TRIBUTO"), "");
        EXPECT_TRUE(f->MainTable->FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA")->IsNull());
    });
    // Another paying bank: the Banco do Brasil list changes nothing of the row.
    novo(1, 341, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // Read before the choice, so the reference is whatever the opening of the form put there
        // and not a fixed value.
        const QString pessoa = v(f, "TIPO_PESSOA_FAVORECIDO"), finalidade = v(f, "FINALIDADE_DOC");
        // The control of bank 1 is driven although the row pays through 341; its handler must look
        // at the paying bank before it writes.
        escolhe(f, "dbFormaLancamento", 11);
        EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), "01");
        EXPECT_EQ(v(f, "CODIGO_RECEITA_TRIBUTO"), "");
        EXPECT_EQ(v(f, "TIPO_PESSOA_FAVORECIDO"), pessoa);
        EXPECT_EQ(v(f, "FINALIDADE_DOC"), finalidade);
        return mrCancel;
    });
}

TEST_F(Lancamento, BancoRealBarcodePurposeFollowsFgtsAndTributesHaveNoFavoured)
{
    titulo(1, {{"VALOR", 1000}});
    for (int fgts : {0, 1}) {
        SCOPED_TRACE(fgts);
        novo(1, 356, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // Set before the choice, because the purpose depends on it: with 0 the barcode form
            // gets 98, with 1 it gets 22.
            f->MainTable->FieldByName("PAGAMENTO_FGTS")->SetAsInteger(fgts);
            escolhe(f, "dbFormaLancamentoReal", 4);
            EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), "11");
            EXPECT_EQ(v(f, "FINALIDADE_DOC"), fgts ? "22" : "98");
            EXPECT_EQ(v(f, "TIPO_CONTRIBUINTE"), "2");
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
    // Position 6 is a tribute, code 17, and position 2 is the DOC, code 03. Both rows start with
    // the same favoured party, so the difference afterwards comes from the choice alone.
    for (int posicao : {6, 2}) {
        SCOPED_TRACE(posicao);
        novo(1, 356, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            escolhe(f, "dbFormaLancamentoReal", posicao);
            const bool gps = posicao == 6;
            EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), gps ? "17" : "03");
            // Only the tribute loses the name; the DOC must keep it, as the transfer still has a
            // favoured party.
            EXPECT_EQ(v(f, "RAZAO_SOCIAL_FAVORECIDO"), gps ? "" : "Fulano de Tal");
            EXPECT_EQ(v(f, "TIPO_PESSOA_FAVORECIDO").isEmpty(), gps);
            // DOC/TED has no contributor.
            if (!gps)
                EXPECT_TRUE(f->MainTable->FieldByName("TIPO_CONTRIBUINTE")->IsNull());
            return mrCancel;
        }, {{"RAZAO_SOCIAL_FAVORECIDO", "Fulano de Tal"}, {"TIPO_PESSOA_FAVORECIDO", "J"}});
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

TEST_F(Lancamento, ItauPixTakesTheSuppliersKeyOnlyWhenTheRowHasNoneAndDarfKeepsTheInssCode)
{
    host("UPDATE NOVRA_MAT.FORNECEDOR SET TIPO_CHAVE = '02', CHAVE_PIX = 'financeiro@abc.com.br' WHERE CODIGO_FORNECEDOR = 10");
    titulo(1, {{"VALOR", 1000}});
    // The empty text stands for a row without a key, which must take the supplier's key and type
    // 02. The other value is a key already on the row, which must stay with its type 01.
    for (const char *chave : {"", "11999990000"}) {
        SCOPED_TRACE(chave);
        novo(1, 341, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            if (*chave) {
                f->MainTable->FieldByName("CHAVE_PIX")->SetAsString(QString::fromLatin1(chave));
                f->MainTable->FieldByName("TIPO_CHAVE")->SetAsString("01");
            }
            // The supplier's bank has to be on the row before the choice. Otherwise the Null
            // expected afterwards would not show that the handler cleared it.
            EXPECT_EQ(f->MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 104);
            // Position 21 is code 45, although its neighbour at position 20 is 60: the codes do
            // not follow the order of the list, so the position must be looked up and never
            // computed.
            escolhe(f, "dbFormaLancamentoItau", 21);
            EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), "45");
            EXPECT_EQ(v(f, "CHAVE_PIX"), *chave ? QString::fromLatin1(chave) : QStringLiteral("financeiro@abc.com.br"));
            EXPECT_EQ(v(f, "TIPO_CHAVE"), *chave ? "01" : "02");
            // With a key the transfer needs no account, so the bank, branch and account that came
            // from the supplier are removed, and the QR code column must be Null as well.
            for (const char *c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "PIX_QRCODE"})
                EXPECT_TRUE(f->MainTable->FieldByName(c)->IsNull()) << c;
            EXPECT_EQ(v(f, "FINALIDADE_DOC"), "20");
            auto *pix = f->Controle<TTabSheet>("tbPIX");
            // The choice also switches the page: the PIX tab becomes visible and active, and the
            // account credit tab is hidden.
            EXPECT_TRUE(pix->TabVisible());
            EXPECT_EQ(f->Controle<TPageControl>("pgFormaLancItau")->ActivePage(), pix);
            EXPECT_FALSE(f->Controle<TTabSheet>("TabCreditoCCItau")->TabVisible());
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
    novo(1, 341, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        TDataSet *ds = f->MainTable;
        ds->FieldByName("CODIGO_PARAMETRO_PAG_INSS")->SetAsString("2100");
        ds->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->SetAsInteger(1);
        // Both choices act on the same row, so their order counts. Position 8, code 16, keeps the
        // INSS parameter; position 9, code 17, then clears its code and its id. Reversed, nothing
        // would be left for the first check to find.
        escolhe(f, "dbFormaLancamentoItau", 8);
        EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), "16");
        EXPECT_EQ(v(f, "CODIGO_PARAMETRO_PAG_INSS"), "2100");
        EXPECT_EQ(ds->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->AsInteger(), 1);
        escolhe(f, "dbFormaLancamentoItau", 9);
        EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), "17");
        EXPECT_TRUE(ds->FieldByName("CODIGO_PARAMETRO_PAG_INSS")->IsNull());
        EXPECT_TRUE(ds->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->IsNull());
        return mrCancel;
    });
}

TEST_F(Lancamento, SantanderCreditNeedsASantanderAccountAndKeepsTheTypedAccount)
{
    titulo(1, {{"VALOR", 1000}});
    // Account credit works only within the bank. A favoured bank of 33 passes silently, while 237
    // brings one warning and is replaced by 33.
    struct Caso {
        int banco;
        bool aviso;
    } casos[] = {{33, false}, {237, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        // Opened with form 03, so the 01 read after the choice is known to come from the handler.
        novo(1, 33, "03", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            TDataSet *ds = f->MainTable;
            ds->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(c.banco);
            ds->FieldByName("CODIGO_AGENCIA_FORNECEDOR")->SetAsString("2271");
            ds->FieldByName("CONTA_CORRENTE_FORNECEDOR")->SetAsString("130045");
            // Dialogs accumulate over the test, so only the growth from this point counts.
            const size_t caixas = dialogs->shown.size();
            escolhe(f, "dbFormaLancamentoSantander", 0);
            EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), "01");
            EXPECT_EQ(v(f, "CODIGO_COMPENSACAO"), "000");
            EXPECT_EQ(ds->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 33);
            EXPECT_EQ(dialogs->shown.size(), caixas + (c.aviso ? 1 : 0));
            if (c.aviso)
                EXPECT_EQ(dialogs->lastText(),
                          "Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o pagamento!!");
            // Only the bank changes: the branch and account stay for the clerk to check.
            EXPECT_EQ(v(f, "CODIGO_AGENCIA_FORNECEDOR"), "2271");
            EXPECT_EQ(v(f, "CONTA_CORRENTE_FORNECEDOR"), "130045");
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

TEST_F(Lancamento, SantanderTributeWarnsAboutTheTitlesRemarkAndStillTakesTheCode)
{
    titulo(1, {{"VALOR", 1000}, {"OBSERVACAO_PAGFOR", "PAGAR COM A NF 123"}});
    novo(1, 33, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        const size_t caixas = dialogs->shown.size();
        // Position 5 is a tribute, code 16. The remark brings a warning, not a refusal: the code
        // is still written.
        escolhe(f, "dbFormaLancamentoSantander", 5);
        EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), "16");
        EXPECT_EQ(dialogs->shown.size(), caixas + 1);
        EXPECT_EQ(dialogs->lastText(), "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o envio.\n"
                                       "Por Favor verificar.");
        // The favoured's bank is read again from the supplier.
        EXPECT_EQ(f->MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 104);
        EXPECT_EQ(v(f, "BANCO_CREDITO"), "Caixa");
        // A form the remittance may carry the remark with says nothing.
        escolhe(f, "dbFormaLancamentoSantander", 2);
        // The count is still one above the start, so position 2 added no dialog although the title
        // has the same remark.
        EXPECT_EQ(dialogs->shown.size(), caixas + 1);
        return mrCancel;
    });
}

// No bank from the row, the supplier or its entity's accounts: the Santander form leaves the
// favoured's bank Null (and its name empty), while the paying-bank exit stores 0.
TEST_F(Lancamento, SantanderLeavesTheBankNullWhenNoneIsFound)
{
    titulo(1, {{"VALOR", 1000}});
    // Takes away the bank that the other tests get from this supplier, 104.
    host("UPDATE NOVRA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL WHERE CODIGO_FORNECEDOR = 10");
    novo(1, 33, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // A bank is preset so that the Null below shows it was really overwritten, not merely
        // never filled.
        f->MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341);
        escolhe(f, "dbFormaLancamentoSantander", 2);
        EXPECT_TRUE(f->MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull());
        EXPECT_EQ(v(f, "BANCO_CREDITO"), "");
        f->BancoModalidadeExit();
        // Checked apart from the number, so that the 0 is known to be stored and not just read
        // from a Null column. Code that tests this column for a missing bank has to expect both
        // forms.
        EXPECT_FALSE(f->MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull());
        EXPECT_EQ(f->MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 0);
        return mrCancel;
    });
}

TEST_F(Lancamento, BradescoCnab240CodesBySortedPosition)
{
    titulo(1, {{"VALOR", 1000}});
    novo(1, 237, "01", QStringLiteral("CNAB 240"), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // With the CNAB 240 layout the position refers to the sorted list, where 31 is code 25 and
        // 0 is code 99. A new caption that sorts near the top would move every code below it.
        escolhe(f, "DBCBFormaLancamentoBradesco", 31);
        EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), "25");
        // The trailing tab of the caption goes into the description unchanged.
        EXPECT_EQ(v(f, "DESCRICAO_MODALIDADE"), "Tributo - IPVA\t");
        EXPECT_EQ(v(f, "FINALIDADE_DOC"), "01");
        escolhe(f, "DBCBFormaLancamentoBradesco", 0);
        EXPECT_EQ(v(f, "MODALIDADE_PAGAMENTO"), "99");
        return mrCancel;
    });
}

TEST_F(Lancamento, BanrisulPixChamberNeedsThePixTransferForm)
{
    titulo(1, {{"VALOR", 1000}});
    struct Caso {
        const char *forma;
        bool recusa;
    } casos[] = {{"01", true}, {"45", false}};
    // The same chamber is chosen under two forms: 01 is refused and loses the key, 45 is accepted
    // without a dialog and keeps it.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.forma);
        novo(1, 41, c.forma, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            TDataSet *ds = f->MainTable;
            // The key is filled before the click, so its loss in the refused case can be seen.
            ds->FieldByName("CHAVE_PIX")->SetAsString("chave");
            ds->FieldByName("TIPO_CHAVE")->SetAsString("03");
            auto *camara = f->Controle<TDBRadioGroup>("rgpBanrisulCamaraCompensacao");
            camara->SetItemIndex(2);
            if (c.recusa) {
                // The refusal ends in EAbort after its message, so a caller must not expect the
                // code behind the click to run.
                EXPECT_THROW(f->rgpBanrisulCamaraCompensacaoClick(), EAbort);
                EXPECT_EQ(dialogs->lastText(), "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
                EXPECT_TRUE(ds->FieldByName("CHAVE_PIX")->IsNull());
            } else {
                const size_t caixas = dialogs->shown.size();
                f->rgpBanrisulCamaraCompensacaoClick();
                EXPECT_EQ(dialogs->shown.size(), caixas);
                EXPECT_EQ(v(f, "CHAVE_PIX"), "chave");
            }
            // This holds for both forms: even after the refusal the PIX fields are left open, and
            // it takes the choice of another chamber to lock them.
            for (const char *nome : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
                EXPECT_TRUE(f->Controle(nome)->isEnabled()) << nome;
            EXPECT_FALSE(f->Controle<TDBEdit>("edt_Banrisul_chave_pix")->isReadOnly());
            // Another chamber locks the PIX fields again.
            camara->SetItemIndex(0);
            f->rgpBanrisulCamaraCompensacaoClick();
            EXPECT_FALSE(f->Controle("ckb_Banrisul_tipo_chave_pix")->isEnabled());
            EXPECT_TRUE(f->Controle<TDBEdit>("edt_Banrisul_chave_pix")->isReadOnly());
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

TEST_F(Lancamento, FgtsBoxSetsTheContributorOnlyOnANewRow)
{
    titulo(1, {{"VALOR", 1000}});
    novo(1, 1, "11", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // Emptied first, so the 2 below can only come from the handler.
        f->MainTable->FieldByName("TIPO_CONTRIBUINTE")->Clear();
        // Checking the box must also write 1 to PAGAMENTO_FGTS, which the first check after the
        // handler confirms.
        f->Controle<TDBCheckBox>("ckPagFGTSBB")->setChecked(true);
        f->cxDBCheckBox1PropertiesChange();
        EXPECT_EQ(f->MainTable->FieldByName("PAGAMENTO_FGTS")->AsInteger(), 1);
        EXPECT_EQ(v(f, "TIPO_CONTRIBUINTE"), "2");
        EXPECT_TRUE(f->Controle<TTabSheet>("TabTributoBB")->TabVisible());
        return mrCancel;
    });
    editor()->Q_Titulo_Modalidade->CancelUpdates();
    // The insert leaves TIPO_CONTRIBUINTE out, so the stored row starts with Null there.
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_BANCO_MODALIDADE, "
         "MODALIDADE_PAGAMENTO, PAGAMENTO_FGTS) VALUES (8, 1, 100, 756, '11', 0)");
    existente(8, [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // The flag is set on the field and the handler of bank 756 is called directly. On a stored
        // row it must not fill the contributor, though the flag is now 1.
        f->MainTable->FieldByName("PAGAMENTO_FGTS")->SetAsInteger(1);
        f->CkBPgtoFGTSSicoobPropertiesChange();
        EXPECT_TRUE(f->MainTable->FieldByName("TIPO_CONTRIBUINTE")->IsNull());
    });
}

}  // namespace
