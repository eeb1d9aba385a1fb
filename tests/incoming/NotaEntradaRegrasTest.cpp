// Saving rules of the incoming invoice, each on a fixture of its own: purchase orders issued after
// the note (13), the origin of a return (14), the physical reception of the entry flow (16), the
// unified chart of accounts (18), the bulletin's message switch (21), a cancelled NF-e (22),
// cattle purchase orders (24), the stamped-invoice authorisation (26) and the expense contract's
// due date (27). Messages and values come from the rules as the record states them. The same cases
// run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"

namespace {

class Regra : public NotaEntradaFixture {
protected:
    // The refusal of the save: its box, the note still in insert or edit, nothing more stored.
    void recusada(const QString &mensagem, int notasAntes)
    {
        EXPECT_EQ(grava().toStdString(), "Abort");
        ASSERT_FALSE(dialogs->shown.empty());
        EXPECT_EQ(dialogs->lastText().toStdString(), mensagem.toStdString());
        EXPECT_NE(nota()->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(notas(), notasAntes);
        dialogs->shown.clear();
    }
    QVariant guardado(const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S").arg(QString::fromLatin1(coluna)),
                          {{"S", f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat()}});
    }
    void categoria(int codigo, const char *colunas, const char *valores)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, %1) VALUES (:C, 'Regra', 1, %2)")
                 .arg(QString::fromLatin1(colunas), QString::fromLatin1(valores)),
             {{"C", codigo}});
    }
    static QDateTime dia(int ano, int mes, int d) { return QDateTime(QDate(ano, mes, d), QTime(0, 0)); }
};

// 13: a delivered purchase order issued after the note stops the save; one issued before lets it.
TEST_F(Regra, PurchaseOrdersIssuedAfterTheNoteStopTheSave)
{
    categoria(10, "VALIDAR_EMISSAO_ORDEM_COMPRA", "1");
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, DATA_EMISSAO) "
                        "VALUES (2026, 1, 1, TO_DATE('20/12/2026', 'DD/MM/YYYY'))"));
    novaNota();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(10);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (:S, 2026, 1)"),
         {{"S", f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat()}});
    // Issued 10/12, the order 20/12.
    recusada(QStringLiteral("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"), 0);
    // On the order's day it passes.
    f("DATA_EMISSAO")->SetAsDateTime(dia(2026, 12, 20));
    EXPECT_EQ(grava().toStdString(), "");
    EXPECT_EQ(notas(), 1);
    // A category that does not validate the orders never asks.
    nota()->Edit();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(1);
    f("DATA_EMISSAO")->SetAsDateTime(dia(2026, 12, 1));
    EXPECT_EQ(grava().toStdString(), "");
}

// 14: a new return is an own-issued return ("D") when its category prints the return note, else a
// manual entry ("M"); an existing note keeps its origin.
TEST_F(Regra, ANewReturnTakesItsOriginFromTheCategory)
{
    categoria(11, "DEVOLUCAO, IMPRIME_NOTA_DEVOLUCAO", "1, 1");
    categoria(12, "DEVOLUCAO, IMPRIME_NOTA_DEVOLUCAO", "1, 0");
    const std::tuple<int, int, const char *> casos[] = {{11, 501, "D"}, {12, 502, "M"}, {1, 503, "M"}};
    for (const auto &[cat, numero, origem] : casos) {
        SCOPED_TRACE(cat);
        novaNota();
        f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(cat);
        f("NOTA_ENTRADA")->SetAsFloat(numero);
        f("CODIGO_CLIENTE")->SetAsFloat(30);
        ASSERT_EQ(grava().toStdString(), "");
        EXPECT_EQ(guardado("ORIGEM").toString(), QString::fromLatin1(origem));
    }
    // Edited later under the printing category, the manual return stays "M".
    ASSERT_TRUE(nota()->Locate(QStringLiteral("NOTA_ENTRADA"), 502));
    nota()->Edit();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(11);
    ASSERT_EQ(grava().toStdString(), "");
    EXPECT_EQ(guardado("ORIGEM").toString(), QStringLiteral("M"));
}

// 16: with the entry flow "EN", a physical reception of the note (or of the first note of its
// complement chain) decides: a stock category asking for a reception number needs it typed; a
// category that does not update stock is refused when a reception exists.
TEST_F(Regra, TheEntryFlowChecksThePhysicalReception)
{
    categoria(13, "ATUALIZA_ESTOQUE_ENTRADA, SOLICITA_NUMERO_RECEPCAO", "'S', 1");
    categoria(14, "ATUALIZA_ESTOQUE_ENTRADA", "'N'");
    categoria(15, "ATUALIZA_ESTOQUE_ENTRADA, NOTA_COMPLEMENTO", "'N', 1");
    ws->vFluxoEntrada = QStringLiteral("EN");
    host(QStringLiteral("INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, TIPO_RECEPCAO, NUMERO_NOTA_ENTRADA, SERIE, CODIGO_EMPRESA, ID_ENTIDADE, "
                        "DATA_RECEPCAO) VALUES (56, 'N', 1234, '1', 1, 100, TO_DATE('10/12/2026', 'DD/MM/YYYY'))"));
    const QString semNumero = QStringLiteral("Não existe recepção para esta nota. É necessário recepcionar a mercadoria.");
    const QString naoAtualiza = QStringLiteral("A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para esta nota.\n"
                                               "Não é possível gravar a nota.");
    novaNota();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(13);
    recusada(semNumero, 0);
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(14);
    recusada(naoAtualiza, 0);
    // Another note of no reception saves under the same category.
    f("NOTA_ENTRADA")->SetAsFloat(1235);
    ASSERT_EQ(grava().toStdString(), "");
    // Without the entry flow the reception is not looked for.
    ws->vFluxoEntrada = QStringLiteral("NR");
    novaNota();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(14);
    ASSERT_EQ(grava().toStdString(), "");
    // A complement of note 1234: its chain's first note has the reception.
    ws->vFluxoEntrada = QStringLiteral("EN");
    novaNota();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(15);
    f("NOTA_ENTRADA")->SetAsFloat(1300);
    f("NOTA_COMPLEMENTO")->SetAsFloat(1234);
    f("SERIE_COMPLEMENTO")->SetAsString(QStringLiteral("1"));
    recusada(naoAtualiza, 2);
    nota()->Cancel();
}

// 18: the commitment's ledger account under the unified chart: an allowed active cost object, a
// cost object cleared where the account has no cost centre, an active financial commitment of a
// leaf account of the company.
TEST_F(Regra, TheUnifiedChartChecksTheCommitmentAndTheCostObject)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (20, 'Abate', 1)",
             "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (21, 'Desossa', 1)",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (5, 'Insumos', 1, 1)",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (6, 'Encerrado', 0, 1)",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (7, 'Frete', 1, 1)",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (8, 'Grupo', 1, 1)",
             // Under the unified chart a commitment's code is its account's number: 8 is a parent of 5, 6 and 7.
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (90, '8', 1, 1)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, CODIGO_CONTA_PAI) "
             "VALUES (91, '5', 1, 1, 90)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, CODIGO_CONTA_PAI) "
             "VALUES (92, '7', 1, 0, 90)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, CODIGO_CONTA_PAI) "
             "VALUES (93, '6', 1, 1, 90)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (91, 20)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (93, 20)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (90, 20)",
         })
        host(QString::fromLatin1(sql));
    detalhe->plano_contas_unificado = 1;
    const QString objetoRecusado = QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    const QString contaRecusada = QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                                                 "configurá-la no cadastro de Plano de Contas! ");
    novaNota();
    f("CODIGO_EMPENHO")->SetAsFloat(5);
    f("CODIGO_OBJETO_CUSTO")->SetAsFloat(21);  // not linked to account 5
    recusada(objetoRecusado, 0);
    f("CODIGO_EMPENHO")->SetAsFloat(6);  // inactive commitment, its account allows object 20
    f("CODIGO_OBJETO_CUSTO")->SetAsFloat(20);
    recusada(contaRecusada, 0);
    f("CODIGO_EMPENHO")->SetAsFloat(8);  // account 8 has children
    recusada(contaRecusada, 0);
    f("CODIGO_EMPENHO")->SetAsFloat(5);
    ASSERT_EQ(grava().toStdString(), "");
    EXPECT_EQ(guardado("CODIGO_OBJETO_CUSTO").toInt(), 20);
    // Account 7 has no cost centre: the note's cost object goes.
    novaNota();
    f("NOTA_ENTRADA")->SetAsFloat(1240);
    f("CODIGO_EMPENHO")->SetAsFloat(7);
    f("CODIGO_OBJETO_CUSTO")->SetAsFloat(21);
    ASSERT_EQ(grava().toStdString(), "");
    EXPECT_TRUE(guardado("CODIGO_OBJETO_CUSTO").isNull());
    EXPECT_EQ(guardado("CODIGO_EMPENHO").toInt(), 7);
}

// 21: an edit shows the bulletin's messages only when the bulletin changed.
TEST_F(Regra, AnEditShowsTheBulletinsMessagesOnlyWhenTheBulletinChanged)
{
    host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, SITUACAO) VALUES (77, 1, 'A')"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, SITUACAO) VALUES (78, 1, 'A')"));
    novaNota();
    f("ID_BOLETIM_OCORRENCIA_DEV")->SetAsFloat(77);
    ws->v_ExibeMensagem = false;
    ASSERT_EQ(grava().toStdString(), "");
    EXPECT_FALSE(ws->v_ExibeMensagem);  // an insert leaves it as it was
    const std::pair<std::function<void()>, bool> edicoes[] = {
        {[this] { f("OBSERVACOES")->SetAsString(QStringLiteral("sem troca")); }, false},
        {[this] { f("ID_BOLETIM_OCORRENCIA_DEV")->SetAsFloat(78); }, true},
        {[this] { f("ID_BOLETIM_OCORRENCIA_DEV")->Clear(); }, true},
        {[this] { f("OBSERVACOES")->SetAsString(QStringLiteral("de novo")); }, false},
    };
    for (const auto &[edita, exibe] : edicoes) {
        nota()->Edit();
        edita();
        ws->v_ExibeMensagem = !exibe;
        ASSERT_EQ(grava().toStdString(), "");
        EXPECT_EQ(ws->v_ExibeMensagem, exibe);
    }
    EXPECT_TRUE(guardado("ID_BOLETIM_OCORRENCIA_DEV").isNull());
}

// 22: a note whose linked NF-e is cancelled is saved cancelled; another keeps its situation.
TEST_F(Regra, ANoteOfACancelledNFeIsSavedCancelled)
{
    host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, SITUACAO, EMITENTE) VALUES (60, 0, 'C', 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, SITUACAO, EMITENTE) VALUES (61, 0, 'A', 1)"));
    for (const auto &[nfe, numero, situacao] : {std::tuple{60, 701, "C"}, {61, 702, "A"}}) {
        SCOPED_TRACE(nfe);
        novaNota();
        f("NOTA_ENTRADA")->SetAsFloat(numero);
        ASSERT_EQ(grava().toStdString(), "");
        EXPECT_EQ(guardado("SITUACAO").toString(), QStringLiteral("A"));  // no NF-e yet
        // The NF-e row is linked by the emitter, not by the note's update.
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = :NF WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
             {{"NF", nfe}, {"S", f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat()}});
        nota()->Edit();
        f("OBSERVACOES")->SetAsString(QStringLiteral("revista"));
        ASSERT_EQ(grava().toStdString(), "");
        EXPECT_EQ(guardado("SITUACAO").toString(), QString::fromLatin1(situacao));
    }
}

// 24: a category demanding cattle purchase orders refuses a note without one while the detail
// checks them; one linked order lets it save.
TEST_F(Regra, ACattleCategoryNeedsAPurchaseOrder)
{
    categoria(16, "EXIGE_ORDEM_COMPRA_ANIMAIS", "1");
    const QString mensagem = QStringLiteral("A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!");
    detalhe->valida_ordem_compra_animais = true;
    novaNota();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(16);
    recusada(mensagem, 0);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_ORD_COMP_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO, SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO) "
                        "VALUES (1, :S, 40)"),
         {{"S", f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat()}});
    ASSERT_EQ(grava().toStdString(), "");
    // The detail not checking them: no order is asked for.
    detalhe->valida_ordem_compra_animais = false;
    novaNota();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(16);
    f("NOTA_ENTRADA")->SetAsFloat(1250);
    EXPECT_EQ(grava().toStdString(), "");
}

// 26: for the country 5860 a typed stamped-invoice number must be an authorisation of the supplier
// (or of the supplier sharing the client's entity); the earliest valid one is copied to the note.
TEST_F(Regra, TheStampedInvoiceNumberTakesTheEarliestAuthorisation)
{
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 5860"));
    if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
        host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (CODIGO_PAIS_EMPRESA) VALUES (5860)"));
    ws->Q_ConfigNovra->Close();
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, CODIGO_FORNECEDOR, NUMERO_TIMBRADO, DATA_VALIDADE) "
             "VALUES (1, 10, '123', TO_DATE('30/06/2027', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, CODIGO_FORNECEDOR, NUMERO_TIMBRADO, DATA_VALIDADE) "
             "VALUES (2, 10, '123', TO_DATE('31/01/2027', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, CODIGO_FORNECEDOR, NUMERO_TIMBRADO, DATA_VALIDADE) "
             "VALUES (3, 12, '777', TO_DATE('31/03/2027', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, CODIGO_FORNECEDOR, NUMERO_TIMBRADO, DATA_VALIDADE) "
             "VALUES (4, 11, '999', TO_DATE('31/03/2027', 'DD/MM/YYYY'))",
         })
        host(QString::fromLatin1(sql));
    const QString invalido = QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!");
    novaNota();
    f("NUMERO_TIMBRADO")->SetAsString(QStringLiteral("999"));  // another supplier's
    recusada(invalido, 0);
    f("NUMERO_TIMBRADO")->SetAsString(QStringLiteral("123"));
    ASSERT_EQ(grava().toStdString(), "");
    EXPECT_EQ(guardado("ID_CONTROLE_TIMBRADO").toInt(), 2);
    EXPECT_EQ(f("DATA_VALIDADE")->AsDateTime().date(), QDate(2027, 1, 31));
    // Supplier 12 shares client 30's entity.
    novaNota();
    f("NOTA_ENTRADA")->SetAsFloat(1260);
    f("CODIGO_CLIENTE")->SetAsFloat(30);
    f("NUMERO_TIMBRADO")->SetAsString(QStringLiteral("777"));
    ASSERT_EQ(grava().toStdString(), "");
    EXPECT_EQ(guardado("ID_CONTROLE_TIMBRADO").toInt(), 3);
}

// 27: an expense contract's instalment may not fall due before the entry date.
TEST_F(Regra, AnExpenseContractsInstalmentMayNotFallDueBeforeTheEntry)
{
    detalhe->contrato_despesa = 1;
    const QString mensagem =
        QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do contrato!");
    novaNota();
    const QDate entrada = f("DATA_ENTRADA")->AsDateTime().date();
    f("ID_CONTRATO")->SetAsFloat(3);
    f("VENCIMENTO_PARCELA")->SetAsDateTime(QDateTime(entrada.addDays(-1), QTime(0, 0)));
    recusada(mensagem, 0);
    f("VENCIMENTO_PARCELA")->SetAsDateTime(QDateTime(entrada, QTime(0, 0)));
    ASSERT_EQ(grava().toStdString(), "");
    // Without a contract the date is not compared.
    novaNota();
    f("NOTA_ENTRADA")->SetAsFloat(1270);
    f("VENCIMENTO_PARCELA")->SetAsDateTime(QDateTime(entrada.addDays(-5), QTime(0, 0)));
    EXPECT_EQ(grava().toStdString(), "");
}

}  // namespace
