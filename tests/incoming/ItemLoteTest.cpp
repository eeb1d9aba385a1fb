// The batches of an incoming item in the item editor, opened from the detail's items tab: when
// the page is there, the database's proposal on its first opening, the add through the product
// search, each batch's checks and its immediate write, the total against the item's quantity
// (in the item's unit), a return that only dates its batches again, and the close's steps.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "sys/Application.h"

#include <QDate>

namespace {

class ItemLote : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, UTILIZA_LOTE_VALIDADE) "
                 "VALUES (901, 9001, 'Vacina aftosa', 'DS', 'E', 'S')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, UTILIZA_LOTE_VALIDADE) "
                 "VALUES (902, 9002, 'Semente capim', 'KG', 'E', 'S')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) VALUES (903, 9003, 'Sal', 'KG', 'E')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('DS', 'Dose')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('FR', 'Frasco')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilo')",
                 // The vaccine by the dose (box of 1) and by the flask of 50 doses; the seed only by the kilo.
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CAIXA) "
                 "VALUES (51, 501, 'VACINA DOSE', 9001, 'DS', 1)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CAIXA) "
                 "VALUES (52, 502, 'VACINA FRASCO 50', 9001, 'FR', 50)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CAIXA) "
                 "VALUES (53, 503, 'SEMENTE KG', 9002, 'KG', 1)",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9001, 1)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9002, 1)",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Compra', 'E')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 0, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Não tributada', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'Alíquota básica')",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 1102)",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (1, 'Bens para revenda')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 1102)",
                 "UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 0, CREDITA_IPI = 0, ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 100, 100, 0, 2)",
             })
            host(QString::fromUtf8(sql));
        item(7001, 9001, 100);  // 100 doses
        item(7002, 9002, 30);   // 30 kg
        item(7003, 9003, 10);   // no batches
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
    void item(int chave, int material, double quantidade)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                            "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_TIPO_CREDITO, "
                            "CODIGO_BASE_CREDITO, ICMS, VALOR_ICMS_NFE, VALOR_ICMS_DESTACADO_NFE, BASE_CALCULO_ICMS, VALOR_TOTAL, VALOR_MERCADORIA, "
                            "VALOR_UNITARIO_ITEM, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_ENTRADA, VALOR_DESCONTO_ITEM, PERCENTUAL_DESCONTO_ITEM, UTILIZACAO) "
                            "VALUES (:K, 700, :M, 1, 1102, '000', '03', '70', 101, 1, 12, 0, 0, 0, 100, 100, 1, :Q, :Q, 'UN', 0, 0, 'C')"),
             {{"K", chave}, {"M", material}, {"Q", quantidade}});
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    TQuery *lotes() { return editor->Q_LoteValidade; }
    TField *l(const char *c) { return lotes()->FieldByName(QString::fromLatin1(c)); }
    void abre()
    {
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(700);
        itens()->Open();
    }
    void nota(const char *coluna, const QVariant &v)
    {
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET %1 = :V WHERE SEQUENCIAL_NOTA_ENTRADA = 700").arg(QString::fromLatin1(coluna)), {{"V", v}});
        abre();
    }
    using NotaEntradaFixture::nota;
    void modifica(int chave, const ScriptedModal::Handler &acao)
    {
        ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), chave));
        modal->expect(acao);
        detalhe->b_modifica_itemClick(detalhe->b_modifica_item);
    }
    void lote(int id, int item, int produto, double quantidade, const char *validade = "TRUNC(SYSDATE) + 30")
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_VALIDADE, "
                            "NUMERO_LOTE_FABRICA) VALUES (:ID, :I, :P, :Q, %1, 'F-1')")
                 .arg(QString::fromLatin1(validade)),
             {{"ID", id}, {"I", item}, {"P", produto}, {"Q", quantidade}});
    }
    int contaLotes(int item)
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :I"), {{"I", item}}).toInt();
    }
    // The page of batches shown, as the user clicks it; when the last opening left it shown,
    // the user goes to another page first.
    void paginaLotes()
    {
        if (editor->PageControl1->ActivePage() == editor->TabLoteValidade) {
            editor->TS_Importacao->SetTabVisible(true);
            editor->PageControl1->SetActivePage(editor->TS_Importacao);
        }
        editor->PageControl1->SetActivePage(editor->TabLoteValidade);
        editor->TS_Importacao->SetTabVisible(false);
    }
    // Closing with matching batches asks nothing; the unchanged item needs no save.
    static int fecha(TForm *) { return mrCancel; }

    ScopedModal modal;
    TF_Nota_Entrada_Detalhe_Item_Novo *editor = nullptr;
};

TEST_F(ItemLote, ThePageIsThereOnlyForABatchMaterialOnAnOrdinaryNote)
{
    struct Caso {
        int item;
        const char *situacao;
        int transferencia;
        bool pagina;
    };
    const Caso casos[] = {
        {7001, "A", 0, true}, {7003, "A", 0, false}, {7001, "A", 1, false}, {7001, "C", 0, false}, {7001, "R", 0, false}, {7001, "O", 0, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.item).arg(QString::fromLatin1(c.situacao)).arg(c.transferencia).toStdString());
        nota("SITUACAO", QString::fromLatin1(c.situacao));
        // A transfer note is one with transfer records.
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ENTRADA_TRANSFERENCIA"));
        if (c.transferencia)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ENTRADA_TRANSFERENCIA (ID_ENTRADA_TRANSFERENCIA, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 700)"));
        abre();
        // No batch yet: a note that keeps batches refuses the close of 0 against the item.
        modifica(c.item, [&](TForm *) {
            EXPECT_EQ(editor->TabLoteValidade->TabVisible(), c.pagina);
            const bool confere = c.item == 7003 || c.transferencia == 1 || QByteArray(c.situacao) == "C" || QByteArray(c.situacao) == "R";
            if (!confere) {
                // Waiting for analysis still checks the total at the close.
                modal->expect([&](TForm *) {
                    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"));
                    lote(1, 7001, 51, 100);
                    return mrCancel;
                });
            }
            return mrCancel;
        });
        EXPECT_EQ(modal->pending(), 0);
        host(QStringLiteral("DELETE FROM NOVRA_MAT.LOTE_VALIDADE"));
    }
}

TEST_F(ItemLote, TheFirstOpeningProposesTheBatchesOnceAndAnItemWithBatchesGetsNone)
{
    // A batch of item 7002 handed to 7001 counts as 7001's: no proposal there.
    lote(1, 7002, 53, 5);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.LOTE_VALIDADE_TRANSFERENCIA (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE) VALUES (1, 7001, 100)"));
    modifica(7001, [&](TForm *) {
        paginaLotes();
        EXPECT_EQ(contaLotes(7001), 0);
        EXPECT_EQ(lotes()->RecordCount(), 1);
        EXPECT_EQ(l("QUANTIDADE")->AsFloat(), 100.0) << "the transfer's quantity";
        EXPECT_EQ(l("DESCRICAO")->AsString(), QStringLiteral("SEMENTE KG"));
        EXPECT_EQ(editor->Q_TotalLote->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 100.0);
        return mrCancel;
    });
    // 7002 keeps its own batch (as the transfer keeps it), so it gets none either.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.LOTE_VALIDADE_TRANSFERENCIA"));
    host(QStringLiteral("UPDATE NOVRA_MAT.LOTE_VALIDADE SET SEQUENCIAL_ITEM_ENTRADA = 7002, QUANTIDADE = 30"));
    modifica(7002, [&](TForm *) {
        paginaLotes();
        EXPECT_EQ(contaLotes(7002), 1);
        return mrCancel;
    });
    // 7001 without any: one empty batch per product of the vaccine, stored by the opening's own
    // unit of work.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    modifica(7001, [&](TForm *) {
        paginaLotes();
        EXPECT_EQ(contaLotes(7001), 2);
        EXPECT_EQ(lotes()->RecordCount(), 2);
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT SUM(QUANTIDADE) FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")).toDouble(), 0.0);
        // The close keeps them while the total (0) is not the item's 100.
        modal->expect([&](TForm *) {
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"));
            EXPECT_EQ(contaLotes(7001), 2);
            host(QStringLiteral("UPDATE NOVRA_MAT.LOTE_VALIDADE SET QUANTIDADE = 2 WHERE SEQUENCIAL_PRODUTO = 52"));
            return mrCancel;
        });
        return mrCancel;
    });
    // Two flasks of 50 doses make the item's 100: the empty dose batch went at the close, and
    // the next opening proposes nothing more.
    EXPECT_EQ(contaLotes(7001), 1);
    modifica(7001, [&](TForm *) {
        paginaLotes();
        EXPECT_EQ(contaLotes(7001), 1);
        EXPECT_EQ(lotes()->RecordCount(), 1);
        return mrCancel;
    });
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(ItemLote, TheProposalIsPartOfTheCallersTransaction)
{
    // Opened inside work still running, the proposal is that work's: undone with it.
    modifica(7001, [&](TForm *) {
        TDatabase *db = lotes()->database();
        db->StartTransaction();
        paginaLotes();
        EXPECT_TRUE(db->InTransaction());
        EXPECT_EQ(lotes()->RecordCount(), 2);
        db->Rollback();
        EXPECT_EQ(contaLotes(7001), 0);
        lote(1, 7001, 51, 100);
        return mrCancel;
    });
}

TEST_F(ItemLote, EachBatchIsCheckedInOrderAndWrittenAtOnce)
{
    lote(1, 7001, 52, 1);
    struct Caso {
        QVariant quantidade;
        int diasValidade;  // from today; -999 for none
        const char *loteFabrica;
        QString mensagem;
        int coluna;
    };
    const Caso casos[] = {
        {0, -999, "", QStringLiteral("Quantidade do Lote não pode ser zero! "), 4},
        {QVariant(), 10, "X", QStringLiteral("Quantidade do Lote não pode ser zero! "), 4},
        {1, -999, "", QStringLiteral("Data de Validade não pode ser nula! "), 5},
        {1, 10, "", QStringLiteral("Número do Lote não pode ser nulo! "), 6},
        {1, 0, "X", QStringLiteral("Data de Validade tem que ser maior que a Data Atual !"), 5},
        {1, -3, "X", QStringLiteral("Data de Validade tem que ser maior que a Data Atual !"), 5},
    };
    modifica(7001, [&](TForm *) {
        paginaLotes();
        EXPECT_EQ(lotes()->RecordCount(), 1);
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.mensagem.toStdString() + " " + std::to_string(c.diasValidade));
            editor->b_ModificaLoteClick(editor->b_ModificaLote);
            l("QUANTIDADE")->SetValue(c.quantidade);
            if (c.diasValidade == -999)
                l("DATA_VALIDADE")->Clear();
            else
                l("DATA_VALIDADE")->SetAsDate(QDate::currentDate().addDays(c.diasValidade));
            l("NUMERO_LOTE_FABRICA")->SetAsString(QString::fromLatin1(c.loteFabrica));
            const size_t antes = dialogs->shown.size();
            EXPECT_THROW(lotes()->Post(), EAbort);
            EXPECT_EQ(dialogs->shown.size(), antes + 1);
            EXPECT_EQ(dialogs->lastText(), c.mensagem);
            EXPECT_EQ(editor->DBGrid2->SelectedIndex(), c.coluna);
            lotes()->Cancel();
        }
        // Tomorrow is taken and written at once, the total read again: 3 flasks = 150 doses is
        // above the item's 100, so it is refused and undone.
        editor->b_ModificaLoteClick(editor->b_ModificaLote);
        l("QUANTIDADE")->SetValue(3);
        l("DATA_VALIDADE")->SetAsDate(QDate::currentDate().addDays(1));
        l("NUMERO_LOTE_FABRICA")->SetAsString(QStringLiteral("F-9"));
        EXPECT_THROW(lotes()->Post(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !"));
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT QUANTIDADE FROM NOVRA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 1")).toDouble(), 1.0);
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT NUMERO_LOTE_FABRICA FROM NOVRA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 1")).toString(), QStringLiteral("F-1"));
        EXPECT_FALSE(lotes()->UpdatesPending());
        EXPECT_EQ(editor->Q_TotalLote->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 50.0);
        // 2 flasks = 100 doses: written.
        editor->b_ModificaLoteClick(editor->b_ModificaLote);
        l("QUANTIDADE")->SetValue(2);
        l("DATA_VALIDADE")->SetAsDate(QDate::currentDate().addDays(1));
        l("NUMERO_LOTE_FABRICA")->SetAsString(QStringLiteral("F-9"));
        lotes()->Post();
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT QUANTIDADE FROM NOVRA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 1")).toDouble(), 2.0);
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT NUMERO_LOTE_FABRICA FROM NOVRA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 1")).toString(), QStringLiteral("F-9"));
        EXPECT_EQ(editor->Q_TotalLote->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 100.0);
        // Without its item, whatever else it has.
        editor->b_ModificaLoteClick(editor->b_ModificaLote);
        l("SEQUENCIAL_ITEM_ENTRADA")->Clear();
        EXPECT_THROW(lotes()->Post(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sequencial Item Entrada não pode ser nulo !"));
        lotes()->Cancel();
        // "Exclui" asks; Não keeps the batch.
        dialogs->expect(IDNO);
        editor->b_ExcluiLoteClick(editor->b_ExcluiLote);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(contaLotes(7001), 1);
        return mrCancel;
    });
}

TEST_F(ItemLote, TheGridStartsNoRowBeforeAnAddAndTheSearchOffersTheOtherUnitBesideAUnitProduct)
{
    lote(1, 7001, 52, 1);
    modifica(7001, [&](TForm *) {
        paginaLotes();
        // No new row yet, refused without a word.
        const size_t antes = dialogs->shown.size();
        EXPECT_THROW(lotes()->Append(), EAbort);
        EXPECT_EQ(lotes()->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(dialogs->shown.size(), antes);
        // Leaving a column with a batch goes on; leaving "N° Lote Fábrica" of one without its
        // product deletes it and stays.
        EXPECT_TRUE(editor->DBGrid2ColExit(3));
        // "Adiciona": the vaccine has a dose product of box 1 beside the flask: only the flask.
        modal->expect([&](TForm *f) {
            auto *p = qobject_cast<TF_PesquisaGlobal *>(f);
            EXPECT_TRUE(p);
            if (!p)
                return mrCancel;
            EXPECT_EQ(p->Query->RecordCount(), 1);
            EXPECT_TRUE(p->Query->Locate(QStringLiteral("Codigo"), 502));
            return mrOk;
        });
        editor->b_AdicionaLoteClick(editor->b_AdicionaLote);
        EXPECT_EQ(modal->pending(), 0);
        // A new batch of the flask with 0, written without the field checks, the grid on it.
        EXPECT_EQ(contaLotes(7001), 2);
        EXPECT_EQ(lotes()->RecordCount(), 2);
        EXPECT_EQ(l("CODIGO_PRODUTO")->AsInteger(), 502);
        EXPECT_EQ(l("QUANTIDADE")->AsFloat(), 0.0);
        EXPECT_EQ(l("DESCRICAO_UNIDADE_MEDIDA")->AsString(), QStringLiteral("Frasco"));
        EXPECT_EQ(editor->DBGrid2->SelectedIndex(), 4);
        EXPECT_EQ(lotes()->property("Tag").toInt(), 1);
        // Now a row may start; without a product it goes again at "N° Lote Fábrica".
        lotes()->Append();
        EXPECT_FALSE(editor->DBGrid2ColExit(6));
        EXPECT_EQ(lotes()->RecordCount(), 2);
        EXPECT_EQ(contaLotes(7001), 2);
        // The new empty batch is left for the close: 1 flask of 50 against 100 keeps the editor.
        modal->expect([&](TForm *) {
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"));
            host(QStringLiteral("UPDATE NOVRA_MAT.LOTE_VALIDADE SET QUANTIDADE = 2 WHERE ID_LOTE_VALIDADE = 1"));
            return mrCancel;
        });
        return mrCancel;
    });
    EXPECT_EQ(contaLotes(7001), 1) << "the empty batch went when the total matched";
    // The seed has only its kilo product: every product offered.
    lote(2, 7002, 53, 30);
    modifica(7002, [&](TForm *) {
        paginaLotes();
        modal->expect([&](TForm *f) {
            auto *p = qobject_cast<TF_PesquisaGlobal *>(f);
            EXPECT_TRUE(p && p->Query->RecordCount() == 1 && p->Query->Locate(QStringLiteral("Código"), 503));
            return mrCancel;
        });
        editor->b_AdicionaLoteClick(editor->b_AdicionaLote);
        return mrCancel;
    });
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(ItemLote, AReturnOnlyDatesItsBatchesAgain)
{
    lote(1, 7001, 52, 2);
    nota("ORIGEM", QStringLiteral("R"));
    modifica(7001, [&](TForm *) {
        EXPECT_FALSE(editor->b_AdicionaLote->isEnabled());
        EXPECT_FALSE(editor->b_ExcluiLote->isEnabled());
        EXPECT_TRUE(editor->b_ModificaLote->isEnabled());
        for (int c = 0; c < editor->DBGrid2->ColumnCount(); ++c)
            EXPECT_EQ(editor->DBGrid2->Columns[size_t(c)].ReadOnly, c != 5) << c;
        paginaLotes();
        editor->b_ModificaLoteClick(editor->b_ModificaLote);
        l("QUANTIDADE")->SetValue(1);
        l("NUMERO_LOTE_FABRICA")->SetAsString(QStringLiteral("OUTRO"));
        l("DATA_VALIDADE")->SetAsDate(QDate::currentDate().addDays(90));
        lotes()->Post();
        return mrCancel;
    });
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT QUANTIDADE FROM NOVRA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 1")).toDouble(), 2.0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NUMERO_LOTE_FABRICA FROM NOVRA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 1")).toString(), QStringLiteral("F-1"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT TRUNC(DATA_VALIDADE) - TRUNC(SYSDATE) FROM NOVRA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 1")).toInt(), 90);
    // An ordinary note afterwards types every column again but the product's.
    nota("ORIGEM", QStringLiteral("M"));
    modifica(7001, [&](TForm *) {
        for (int c = 0; c < editor->DBGrid2->ColumnCount(); ++c)
            EXPECT_EQ(editor->DBGrid2->Columns[size_t(c)].ReadOnly, c <= 3) << c;
        return mrCancel;
    });
}

}  // namespace
