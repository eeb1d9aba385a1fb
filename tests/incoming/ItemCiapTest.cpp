// The CIAP credit of an incoming asset item in the item editor, opened from the detail's items
// tab: the switch with its layout run, the credit value and the count, the instalments generated
// by the database in one unit with the item's immediate saves, and the check of the instalments
// against the count and the credit at the save.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_NumEdit.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "sys/Application.h"

#include <cmath>

namespace {

class ItemCiap : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) "
                 "VALUES (901, 9001, 'Trator', 'UN', 'P')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9001, 1)",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1551, 'Ativo', 'E')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 0, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Não tributada', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'Alíquota básica')",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 1551)",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (1, 'Bens do ativo')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 1551)",
                 "UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 0, CREDITA_IPI = 0, ESTOQUE = 1, CONTROLE_PATRIMONIAL = 1, "
                 "OPERACAO_CONTROLE_PATRIMONIAL = 'T' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 1000, 1000, 0, 2)",
                 // One tractor of 1000 with a CIAP credit of 120 over 4 instalments and a depreciation base of 500.
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_TIPO_CREDITO, "
                 "CODIGO_BASE_CREDITO, ICMS, VALOR_ICMS_NFE, VALOR_ICMS_DESTACADO_NFE, BASE_CALCULO_ICMS, VALOR_TOTAL, VALOR_MERCADORIA, "
                 "VALOR_UNITARIO_ITEM, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_ENTRADA, VALOR_DESCONTO_ITEM, PERCENTUAL_DESCONTO_ITEM, UTILIZACAO, "
                 "GERAR_CIAP_BEM, VALOR_BASE_CIAP_BEM, NUMERO_PARCELA_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM, VALOR_UNITARIO, VALOR_BASE_DEPRECIACAO_BEM) "
                 "VALUES (7001, 700, 9001, 1, 1551, '000', '03', '70', 101, 1, 12, 0, 0, 0, 1000, 1000, 1000, 1, 1, 'UN', 0, 0, 'C', 1, 120, 4, 150, 1000, 500)",
             })
            host(QString::fromUtf8(sql));
        editor = CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>();
        delete F_Nota_Entrada_Detalhe_Item_Novo;
        F_Nota_Entrada_Detalhe_Item_Novo = editor;
        editor->LigaItem(detalhe->DS_Item_Entrada);
        detalhe->Estoque = 1;
        detalhe->b_modifica_item->setEnabled(true);
        abre();
    }
    void TearDown() override
    {
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        delete editor;
        NotaEntradaFixture::TearDown();
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    TField *i(const char *c) { return itens()->FieldByName(QString::fromLatin1(c)); }
    void abre()
    {
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(700);
        itens()->Open();
    }
    void modifica(const ScriptedModal::Handler &acao)
    {
        ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
        // The close's question on the units spread over cost objects (none here): go on.
        dialogs->expect(IDYES);
        modal->expect(acao);
        detalhe->b_modifica_itemClick(detalhe->b_modifica_item);
    }
    void edita()
    {
        if (itens()->State() != TDataSetState::dsEdit && itens()->State() != TDataSetState::dsInsert)
            itens()->Edit();
    }
    QVariant armazenado(const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 7001").arg(QString::fromLatin1(coluna)));
    }
    int parcelas() { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")).toInt(); }
    double somaParcelas()
    {
        return hostScalar(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")).toDouble();
    }
    void parcelasProntas(int quantas, double valor)
    {
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP"));
        for (int p = 1; p <= quantas; ++p)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, VALOR) "
                                "VALUES (:K, 7001, :K, :V)"),
                 {{"K", p}, {"V", valor}});
    }
    // Whatever the check leaves, the close asks nothing more of an unchanged item.
    static int fecha(TForm *) { return mrCancel; }

    ScopedModal modal;
    TF_Nota_Entrada_Detalhe_Item_Novo *editor = nullptr;
};

TEST_F(ItemCiap, TheLayoutRunChangesNothingAndTheUsersUntickClearsStoresAndDeletes)
{
    parcelasProntas(4, 30);
    // The layout's run with the box unticked leaves the credit and its instalments alone.
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET GERAR_CIAP_BEM = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    abre();
    modifica([&](TForm *) {
        EXPECT_EQ(i("VALOR_BASE_CIAP_BEM")->AsFloat(), 120.0);
        EXPECT_EQ(i("NUMERO_PARCELA_CIAP_BEM")->AsInteger(), 4);
        EXPECT_EQ(parcelas(), 4);
        EXPECT_TRUE(editor->btnGerarParcelas->isHidden());
        return mrCancel;
    });
    EXPECT_EQ(armazenado("VALOR_BASE_CIAP_BEM").toDouble(), 120.0);
    EXPECT_EQ(parcelas(), 4);
    // Later the user's untick zeroes the credit data, stores the item and deletes the instalments.
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET GERAR_CIAP_BEM = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    abre();
    modifica([&](TForm *) {
        EXPECT_EQ(editor->cbGerarCIAP->Tag, 1);
        EXPECT_FALSE(editor->btnGerarParcelas->isHidden());
        edita();
        editor->cbGerarCIAP->click();
        EXPECT_EQ(armazenado("GERAR_CIAP_BEM").toInt(), 0);
        EXPECT_EQ(armazenado("VALOR_BASE_CIAP_BEM").toDouble(), 0.0);
        EXPECT_EQ(armazenado("VALOR_ORIGINAL_CIAP_BEM").toDouble(), 0.0);
        EXPECT_EQ(armazenado("NUMERO_PARCELA_CIAP_BEM").toInt(), 0);
        EXPECT_EQ(parcelas(), 0);
        EXPECT_EQ(editor->valorBaseCiapOld, 120.0);
        EXPECT_FALSE(editor->Q_CiapBem->Active());
        // The credit went, so the depreciation base is the whole unit cost again: a change
        // the close asks about, left unsaved.
        EXPECT_EQ(i("VALOR_BASE_DEPRECIACAO_BEM")->AsFloat(), 1000.0);
        dialogs->expect(IDNO);
        return mrCancel;
    });
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(ItemCiap, TheCreditAndTheCountSetTheOriginalValue)
{
    modifica([&](TForm *) {
        edita();
        // A credit typed with no count sets 48, also for a transfer; 48 instalments carry the
        // original value along.
        i("NUMERO_PARCELA_CIAP_BEM")->Clear();
        editor->DBValorCreditoEnter(editor->DBValorCredito);
        i("VALOR_BASE_CIAP_BEM")->SetValue(200.0);
        editor->DBValorCreditoExit(editor->DBValorCredito);
        EXPECT_EQ(i("NUMERO_PARCELA_CIAP_BEM")->AsInteger(), 48);
        EXPECT_EQ(i("VALOR_ORIGINAL_CIAP_BEM")->AsFloat(), 200.0);
        // A zero credit clears the count.
        i("VALOR_BASE_CIAP_BEM")->SetValue(0.0);
        editor->DBValorCreditoExit(editor->DBValorCredito);
        EXPECT_TRUE(i("NUMERO_PARCELA_CIAP_BEM")->IsNull() || i("NUMERO_PARCELA_CIAP_BEM")->AsInteger() == 0);
        // Fewer instalments clear an original value equal to the credit, one different stays;
        // back at 48 it is the credit again.
        const struct {
            int contagem;
            double original, depois;
        } casos[] = {{47, 200, 0}, {12, 250, 250}, {48, 250, 200}};
        i("VALOR_BASE_CIAP_BEM")->SetValue(200.0);
        for (const auto &c : casos) {
            SCOPED_TRACE(c.contagem);
            i("NUMERO_PARCELA_CIAP_BEM")->SetValue(c.contagem);
            i("VALOR_ORIGINAL_CIAP_BEM")->SetValue(c.original);
            editor->cbNumeroParcelaExit(editor->cbNumeroParcela);
            EXPECT_EQ(i("VALOR_ORIGINAL_CIAP_BEM")->AsFloat(), c.depois);
            EXPECT_EQ(editor->dbeValorOriginalCiap->ReadOnly(), c.contagem == 48);
        }
        // The instalment proposed follows the chosen count.
        editor->cbNumeroParcela->SetItemIndex(8);
        editor->cbNumeroParcelaChange(editor->cbNumeroParcela);
        EXPECT_DOUBLE_EQ(editor->edtValorParcela->Value(), 25.0);
        itens()->Cancel();
        parcelasProntas(4, 30);  // the stored 120 over 4: the close has nothing to hold
        return mrCancel;
    });
}

TEST_F(ItemCiap, GeneratingStoresTheItemAndInstalmentsThatAddUpToTheCredit)
{
    // The refusals before anything is written.
    const struct {
        QVariant contagem;
        double credito;
        const char *mensagem;
    } recusas[] = {
        {QVariant(), 120, "O número de parcelas do CIAP deve ser informado. Por favor verifique!"},
        {4, 0, "O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!"},
        {4, 1000, "ATENÇÃO! O valor ICMS unitário do CIAP 1.000,00 (Aba Patrimônio) deve ser menor que o valor unitário do item 1.000,00"},
    };
    modifica([&](TForm *) {
        for (const auto &r : recusas) {
            SCOPED_TRACE(r.mensagem);
            edita();
            i("NUMERO_PARCELA_CIAP_BEM")->SetValue(r.contagem);
            i("VALOR_BASE_CIAP_BEM")->SetValue(r.credito);
            EXPECT_THROW(editor->btnGerarParcelasClick(editor->btnGerarParcelas), EAbort);
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(r.mensagem));
            EXPECT_EQ(parcelas(), 0);
            EXPECT_EQ(armazenado("VALOR_BASE_CIAP_BEM").toDouble(), 120.0);
        }
        // 100 over 3 at the proposed value (three decimals): two of 33.333, the last takes what is left.
        edita();
        i("NUMERO_PARCELA_CIAP_BEM")->SetValue(3);
        i("VALOR_BASE_CIAP_BEM")->SetValue(100.0);
        i("VALOR_ORIGINAL_CIAP_BEM")->SetValue(150.0);
        editor->edtValorParcela->SetValue(0);
        editor->btnGerarParcelasClick(editor->btnGerarParcelas);
        EXPECT_EQ(armazenado("VALOR_BASE_CIAP_BEM").toDouble(), 100.0);
        EXPECT_EQ(armazenado("NUMERO_PARCELA_CIAP_BEM").toInt(), 3);
        EXPECT_EQ(parcelas(), 3);
        EXPECT_NEAR(somaParcelas(), 100.0, 1e-9);
        const double parcela = std::round(100.0 / 3 * 1000) / 1000;
        EXPECT_NEAR(hostScalar(QStringLiteral("SELECT VALOR FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 7001 AND NUMERO_PARCELA = 3"))
                        .toDouble(),
                    100.0 - 2 * parcela, 1e-9);
        EXPECT_EQ(editor->Q_CiapBem->RecordCount(), 3);
        EXPECT_EQ(editor->Q_CiapBem->State(), TDataSetState::dsEdit);
        // A typed instalment value for a transfer: 4 of 30 over 100 leaves 10 for the last.
        editor->Q_CiapBem->Cancel();
        i("NUMERO_PARCELA_CIAP_BEM")->SetValue(4);
        editor->edtValorParcela->SetValue(30);
        editor->btnGerarParcelasClick(editor->btnGerarParcelas);
        EXPECT_EQ(parcelas(), 4);
        EXPECT_NEAR(somaParcelas(), 100.0, 1e-9);
        EXPECT_TRUE(editor->validaSomaParcelaCIAPBem());
        editor->Q_CiapBem->Cancel();
        return mrCancel;
    });
}

TEST_F(ItemCiap, AFailedGenerationLeavesNeitherInstalmentsNorAHalfSavedItem)
{
    // Rows of another item hold the ids the sequence hands out next: the database's insert fails
    // after the first immediate save has written the new credit.
    for (int k = 1000; k <= 1100; ++k)
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, VALOR) "
                            "VALUES (:K, 9999, 1, 1)"),
             {{"K", k}});
    modifica([&](TForm *) {
        edita();
        i("NUMERO_PARCELA_CIAP_BEM")->SetValue(4);
        i("VALOR_BASE_CIAP_BEM")->SetValue(100.0);
        EXPECT_ANY_THROW(editor->btnGerarParcelasClick(editor->btnGerarParcelas));
        EXPECT_EQ(parcelas(), 0);
        EXPECT_EQ(armazenado("VALOR_BASE_CIAP_BEM").toDouble(), 120.0);
        EXPECT_EQ(armazenado("NUMERO_PARCELA_CIAP_BEM").toInt(), 4);
        EXPECT_FALSE(itens()->database()->InTransaction());
        itens()->Cancel();
        parcelasProntas(4, 25);  // the editor's row still holds the 100 it last stored
        return mrCancel;
    });
}

TEST_F(ItemCiap, TheCheckWantsTheInstalmentsOfTheCountAndTheCredit)
{
    const QString aba = QStringLiteral("Por favor, verifique na aba CIAP dentro da aba Patrimônio!");
    const struct {
        int quantas;
        double valor;
        QString mensagem;
    } casos[] = {
        {0, 0, QStringLiteral("As parcelas do CIAP não foram geradas. \r") + aba},
        {3, 40, QStringLiteral("A quantidade de parcelas do CIAP não confere com o número de parcelas informado. \r") + aba},
        {4, 25, QStringLiteral("A Soma das parcelas do CIAP (R$ 100,00) não confere com o valor do Crédito (R$ 120,00). \r"
                               "Por favor, verifique os valores na aba CIAP dentro da aba Patrimônio!")},
        // Compared at four decimals: 4 x 30.00001 = 120.00004 is the credit of 120.
        {4, 30.00001, QString()},
    };
    modifica([&](TForm *) {
        for (const auto &c : casos) {
            SCOPED_TRACE(c.quantas);
            parcelasProntas(c.quantas, c.valor);
            dialogs->shown.clear();
            EXPECT_EQ(editor->validaSomaParcelaCIAPBem(), c.mensagem.isEmpty());
            EXPECT_EQ(dialogs->lastText(), c.mensagem);
        }
        return mrCancel;
    });
}

TEST_F(ItemCiap, AnEditorNeverShownStillLooksAtTheInstalments)
{
    // A post from the invoice detail itself: the editor was created with it but never opened.
    ASSERT_FALSE(editor->validaBaseCiap);
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    dialogs->shown.clear();
    EXPECT_FALSE(editor->validaSomaParcelaCIAPBem());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("As parcelas do CIAP não foram geradas. \rPor favor, verifique na aba CIAP dentro da aba Patrimônio!"));
    // Matching instalments pass; a category without asset control asks nothing.
    parcelasProntas(4, 30);
    editor->validaBaseCiap = false;
    EXPECT_TRUE(editor->validaSomaParcelaCIAPBem());
    host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP"));
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    editor->validaBaseCiap = false;
    EXPECT_TRUE(editor->validaSomaParcelaCIAPBem());
}

TEST_F(ItemCiap, AClosedNoteShowsTheInstalmentsReadOnly)
{
    parcelasProntas(4, 30);
    for (const char *situacao : {"A", "F"}) {
        SCOPED_TRACE(situacao);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = 700"), {{"S", QString::fromLatin1(situacao)}});
        abre();
        modifica([&](TForm *) {
            editor->reabreCiapBem();
            EXPECT_EQ(editor->Q_CiapBem->RecordCount(), 4);
            EXPECT_EQ(editor->DBGridCiap->ReadOnly(), QByteArray(situacao) == "F");
            // Month by month from the entry date.
            const QDate entrada = nota()->FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date();
            editor->Q_CiapBem->Last();
            const QDate quarta = entrada.addMonths(3);
            EXPECT_EQ(editor->Q_CiapBem->FieldByName(QStringLiteral("ANO"))->AsString(), QString::number(quarta.year()));
            EXPECT_EQ(editor->Q_CiapBem->FieldByName(QStringLiteral("MES"))->AsString(), QStringLiteral("%1").arg(quarta.month(), 2, 10, QLatin1Char('0')));
            EXPECT_EQ(editor->Q_CiapBem->FieldByName(QStringLiteral("TOTAL_PARCELAS"))->AsFloat(), 120.0);
            return mrCancel;
        });
    }
}

}  // namespace
