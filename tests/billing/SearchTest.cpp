// The load-list search: each load list's state and colour, the state boxes, what is never
// listed, the periods and the selection walking the rows the grid shows.
#include "BillingFixture.h"
#include "db/DatabaseError.h"

namespace {

class BillingSearch : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        // Pending: no seal.
        romaneio(101, 1, "ABC1D23", "TO", "");
        pedido(1011, 101, "L");
        // Apt: plate, its state and seal.
        romaneio(102, 1, "ABC1D23", "TO", "L-102");
        pedido(1021, 102, "L");
        pedido(1022, 102, "F");
        // Billed: every order invoiced, one of two notes still not printed.
        romaneio(103, 1, "DEF4G56", "TO", "L-103");
        pedido(1031, 103, "F");
        pedido(1032, 103, "F");
        nota(1031, 1031, 103, "I", "A", 1);
        nota(1032, 1032, 103, "G", "P", 1);
        // Authorised: all notes printed.
        romaneio(104, 1, "DEF4G56", "TO", "L-104");
        pedido(1041, 104, "F");
        nota(1041, 1041, 104, "I", "A", 1);
        // Released for billing without plate or seal, nothing billed yet.
        romaneio(105, 1, "", "", "", "USUARIO_LIBERACAO_FATURAMENTO", "'SUPERVISOR'");
        pedido(1051, 105, "L");
        // Without transport, sealed: apt without a plate.
        romaneio(106, 1, "", "", "L-106", "CODIGO_MODALIDADE_FRETE", "9");
        pedido(1061, 106, "L");
        // Never listed: only cancelled orders; nothing to bill; a return note; cancelled; a
        // transshipment; yesterday's.
        romaneio(107, 1, "", "", "");
        pedido(1071, 107, "C");
        romaneio(108, 1, "", "", "");
        pedido(1081, 108, "L", 0);
        romaneio(109, 1, "GHI7J89", "TO", "L-109");
        pedido(1091, 109, "F");
        nota(1091, 1091, 109, "I", "A", 1);
        host("INSERT INTO NOVRA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1091)");
        romaneio(110, 1, "", "", "", "SITUACAO", "'C'");
        pedido(1101, 110, "L");
        romaneio(111, 1, "", "", "", "TRANSBORDO_CARGA", "1");
        pedido(1111, 111, "L");
        romaneio(112, 1, "", "", "", QString(), QString(), "TRUNC(SYSDATE) - 1 + 8/24");
        pedido(1121, 112, "L");
        // Grouped under 103 without orders of its own: it shows its master's figures.
        romaneio(113, 1, "DEF4G56", "TO", "L-103", "SEQUENCIAL_ROMANEIO_MESTRE", "103");
        // Another company.
        romaneio(201, 2, "", "", "");
        pedido(2011, 201, "L", 10, 2);
        f = abreWorkspace();
    }

    // Each listed load list with its state, in the grid's order.
    QStringList listados()
    {
        QStringList out;
        TQuery *q = f->Q_Romaneio;
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->rowDisplayText(r, q->FieldByName("SEQUENCIAL_ROMANEIO")->Index()) + QLatin1Char(':')
                       + q->rowValue(r, q->FieldByName("TIPO_ROMANEIO")->Index()).toString();
        return out;
    }

    void marcaTodos(bool on)
    {
        for (TCheckBox *b : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            b->SetChecked(on);
    }

    TF_Faturamento *f = nullptr;
};

TEST_F(BillingSearch, EachLoadListGetsItsStateAndTheColourOfItsStateBox)
{
    ASSERT_TRUE(f);
    // Only "Pendentes" is ticked at the start.
    EXPECT_EQ(listados(), QStringList({"101:P"}));
    marcaTodos(true);
    // Ordered by date, then by number from the highest.
    EXPECT_EQ(listados(), QStringList({"113:F", "106:A", "105:A", "104:I", "103:F", "102:A", "101:P"}));

    const QColor apto(62, 158, 255);
    struct Caso {
        int romaneio;
        QColor cor;
    };
    for (const Caso &c : {Caso{101, QColor(0, 0, 0)}, Caso{102, apto}, Caso{103, QColor(0, 0, 128)}, Caso{104, QColor(0, 128, 0)}}) {
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", c.romaneio));
        const int row = f->Q_Romaneio->currentRow();
        EXPECT_EQ(f->cxGrid1DBTableView1CustomDrawCell(row), c.cor) << c.romaneio;
        EXPECT_EQ(f->cxGrid1DBTableView1CustomDrawCell(row, true), QColor(255, 255, 255)) << c.romaneio;
    }
    // The figures behind the states.
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 103));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("PEDIDOS")->AsInteger(), 2);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("PEDIDOS_FATURADOS")->AsInteger(), 2);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("NOTAS_FISCAIS")->AsInteger(), 2);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("NOTAS_IMPRESSAS")->AsInteger(), 1);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("QUANTIDADE_BOLETOS")->AsInteger(), 2);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("DATA_ROMANEIO")->AsDateTime(), QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("DATA_FATURAMENTO")->AsDateTime().date(), DataHoraServidor().date());
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SELECAO_EDOC")->AsInteger(), 0);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("TIPO_ROMANEIO")->DisplayText(), QStringLiteral("Faturado"));

    // Only the ticked states are listed; none ticked lists nothing.
    marcaTodos(false);
    EXPECT_TRUE(f->Q_Romaneio->IsEmpty());
    f->cbAptosFaturar->SetChecked(true);
    EXPECT_EQ(listados(), QStringList({"106:A", "105:A", "102:A"}));
}

// The grid's own cells draw each row in its state's colour, and the selected row in white on
// the selection's dark blue.
TEST_F(BillingSearch, TheGridDrawsEachRowInItsStateColour)
{
    ASSERT_TRUE(f);
    marcaTodos(true);
    TcxGridDBTableView *v = f->cxGrid1DBTableView1;
    const QColor apto(62, 158, 255), fundo(10, 36, 106);
    struct Caso {
        int romaneio;
        QColor cor;
    };
    for (const Caso &c : {Caso{101, QColor(0, 0, 0)}, Caso{102, apto}, Caso{103, QColor(0, 0, 128)}, Caso{104, QColor(0, 128, 0)}}) {
        SCOPED_TRACE(c.romaneio);
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", c.romaneio));
        int linha = -1;
        for (int r = 0; r < v->ViewRowCount(); ++r)
            if (v->ViewRowRecord(r) == f->Q_Romaneio->currentRow())
                linha = r;
        ASSERT_GE(linha, 0);
        for (int coluna : {1, 2}) {
            EXPECT_EQ(v->CellLook(linha, coluna, false).Text, c.cor);
            const TcxCellLook selecionada = v->CellLook(linha, coluna, true);
            EXPECT_EQ(selecionada.Text, QColor(255, 255, 255));
            EXPECT_EQ(selecionada.Background, fundo);
        }
    }
}

TEST_F(BillingSearch, AllCompaniesAndTheCompanyOfTheAction)
{
    marcaTodos(true);
    EXPECT_FALSE(listados().contains("201:P"));
    f->combo_empresas->SetKeyValue(0);
    f->combo_empresasCloseUp(f->combo_empresas);
    EXPECT_TRUE(listados().contains("201:P"));
    // "<Todas>" acts for the session's company and its business line.
    EXPECT_EQ(f->vRamoAtividade, QStringLiteral("FRIG"));
    f->AdrockDateTimeEdit2Exit(nullptr);
    EXPECT_EQ(f->empresa, 1);
    f->combo_empresas->SetKeyValue(2);
    f->combo_empresasCloseUp(f->combo_empresas);
    EXPECT_EQ(listados(), QStringList({"201:P"}));
    EXPECT_EQ(f->vRamoAtividade, QStringLiteral("AGRI"));
    EXPECT_EQ(f->empresa, 2);
}

TEST_F(BillingSearch, PeriodListsAndTheCustomPeriod)
{
    struct Caso {
        int indice;
        QDate hoje, inicio, fim;
    };
    const Caso casos[] = {
        {0, QDate(2024, 3, 13), QDate(2024, 3, 13), QDate(2024, 3, 13)},
        {1, QDate(2024, 3, 1), QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {2, QDate(2024, 3, 13), QDate(2024, 3, 11), QDate(2024, 3, 13)},
        {2, QDate(2024, 3, 17), QDate(2024, 3, 11), QDate(2024, 3, 17)},  // Sunday closes the week
        {3, QDate(2024, 3, 11), QDate(2024, 3, 4), QDate(2024, 3, 10)},   // on a Monday: the week before
        {4, QDate(2024, 3, 13), QDate(2024, 3, 1), QDate(2024, 3, 13)},
        {5, QDate(2024, 1, 20), QDate(2023, 12, 1), QDate(2023, 12, 31)},  // January: December of last year
    };
    for (const Caso &c : casos) {
        QDate ini, fim;
        TF_Faturamento::DatasDoPeriodo(c.indice, c.hoje, ini, fim);
        EXPECT_EQ(ini, c.inicio) << c.indice << " " << c.hoje.toString().toStdString();
        EXPECT_EQ(fim, c.fim) << c.indice << " " << c.hoje.toString().toStdString();
    }

    // The custom period shows its dates and does not search by itself.
    f->ComboPeriodo->SetItemIndex(6);
    f->ComboPeriodoCloseUp(f->ComboPeriodo);
    EXPECT_FALSE(f->pnData->isHidden());
    const QDate hoje = DataHoraServidor().date();
    f->DataInicial->SetDate(hoje.addDays(-1));
    TF_Faturamento::LimpaData(f->DataFinal);
    EXPECT_THROW(f->b_executaClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data Inicial e Data Final não podem ser nulas !"));
    EXPECT_FALSE(f->Q_Romaneio->Active());
    EXPECT_EQ(f->ActiveControl(), f->DataInicial);
    f->DataFinal->SetDate(hoje.addDays(-2));
    EXPECT_THROW(f->b_executaClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data inicial não pode ser maior que a final !"));
    // Equal dates are a period of one day: yesterday's load list.
    f->DataFinal->SetDate(hoje.addDays(-1));
    f->b_executaClick(nullptr);
    EXPECT_EQ(listados(), QStringList({"112:P"}));
    // Back to a listed period: the panel hides and the search runs.
    f->ComboPeriodo->SetItemIndex(0);
    f->ComboPeriodoCloseUp(f->ComboPeriodo);
    EXPECT_TRUE(f->pnData->isHidden());
    EXPECT_EQ(listados(), QStringList({"101:P"}));
    EXPECT_EQ(f->DataInicial->date(), hoje);
}

TEST_F(BillingSearch, SelectingInvertingAndCountingWalkTheRowsTheGridShows)
{
    marcaTodos(true);
    TcxGridDBTableView *v = f->cxGrid1DBTableView1;
    const int numero = v->ColumnIndex("SEQUENCIAL_ROMANEIO");
    // The grid's own filter hides 104 and its sort shows the numbers upwards.
    v->ViewFilter = [](TDataSet *ds, int row) { return ds->rowValue(row, ds->FieldByName("SEQUENCIAL_ROMANEIO")->Index()).toInt() != 104; };
    v->RefreshFilter();
    v->SortBy(numero, Qt::AscendingOrder);
    ASSERT_EQ(v->ViewRowCount(), 6);

    // A tick posts at once.
    v->ToggleCheck(0, f->cxRomaneio);
    EXPECT_EQ(f->Q_Romaneio->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 101);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SELECAO_EDOC")->AsInteger(), 1);
    EXPECT_EQ(f->QtdRomaneiosSelecionados(), 1);

    f->SelecionaRomaneios(1);
    EXPECT_EQ(f->QtdRomaneiosSelecionados(), 6);
    // The walk ends on the last row of the view, not of the dataset.
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 113);
    auto selecao = [this](int romaneio) {
        EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio));
        return f->Q_Romaneio->FieldByName("SELECAO_EDOC")->AsInteger();
    };
    EXPECT_EQ(selecao(104), 0);  // hidden by the grid's filter

    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 102));
    v->ToggleCheck(1, f->cxRomaneio);  // 102 off
    const int recNo = f->Q_Romaneio->RecNo();
    f->InverteSelecaoRomaneios();
    EXPECT_EQ(f->Q_Romaneio->RecNo(), recNo);
    EXPECT_EQ(f->QtdRomaneiosSelecionados(), 1);
    EXPECT_EQ(selecao(102), 1);
    EXPECT_EQ(selecao(104), 0);  // still untouched

    f->SelecionaRomaneios(0);
    EXPECT_EQ(f->QtdRomaneiosSelecionados(), 0);
    // The whole list counts once the filter is gone; the footer counts the rows shown.
    v->ViewFilter = nullptr;
    v->RefreshFilter();
    f->SelecionaRomaneios(1);
    EXPECT_EQ(f->QtdRomaneiosSelecionados(), 7);
    EXPECT_EQ(v->FooterText(numero), QStringLiteral("Romaneios: 7"));

    // Reopening on a load list puts the grid back on it and drops the ticks.
    f->ReabreRomaneio(103);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 103);
    EXPECT_EQ(f->QtdRomaneiosSelecionados(), 0);
}

}  // namespace

namespace {

// What the search reads beside the state: every column of the load list, the vehicle and its
// freight, the notes it counts, trip monitoring; the MDF-e list with the MDF-e's vehicles.
class BillingLoadListColumns : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG) VALUES (1, 'Truck', 14000)",
                 "INSERT INTO NOVRA_FRO.PROPRIETARIO (CODIGO_PROPRIETARIO, DESCRICAO, CNPJ_CPF, TIPO_PESSOA) VALUES (7, 'Agregado Silva', '52998224725', 'F')",
                 "INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CODIGO_TIPO, CODIGO_PROPRIETARIO, NUMERO_PLACA, UF_PLACA, "
                 "CAPACIDADE_CARGA, ATIVO_INATIVO) VALUES (5, 'Baú frigorífico', 1, 7, 'ABC1D23', 'TO', 1000, 'A')",
                 "INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, CAPACIDADE_CARGA, ATIVO_INATIVO) "
                 "VALUES (6, 'Semirreboque', 'XYZ9K87', 'GO', 25000, 'A')",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (1, 'Transportes Teste')",
             })
            host(sql);
    }

    TF_Faturamento *busca(int romaneio)
    {
        TF_Faturamento *f = F_Faturamento ? F_Faturamento : abreWorkspace();
        for (TCheckBox *b : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            b->SetChecked(true);
        f->b_executaClick(nullptr);
        EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio)) << romaneio;
        return f;
    }
};

TEST_F(BillingLoadListColumns, EveryLoadListColumnTheVehicleAndItsFreight)
{
    // A column the search does not name still reaches the row.
    romaneio(301, 1, "ABC1D23", "TO", "L-301", "CODIGO_VEICULO, VALOR_FRETE, NUMERO_CERTIFICADO", "5, 2.5, 'CERT-9'");
    pedido(3011, 301, "L", 10, 1, 10, "DESPESA_ADICIONAL", "7");
    romaneio(302, 1, "ABC1D23", "TO", "L-302", "VALOR_FRETE", "2.5");
    pedido(3021, 302, "L", 10, 1, 10, "DESPESA_ADICIONAL", "7");

    TF_Faturamento *f = busca(301);
    TQuery *q = f->Q_Romaneio;
    ASSERT_TRUE(q->FindField("NUMERO_CERTIFICADO"));
    EXPECT_EQ(q->FieldByName("NUMERO_CERTIFICADO")->AsString(), QStringLiteral("CERT-9"));
    // Freight per kg times the vehicle's capacity, plus the orders' expenses.
    EXPECT_EQ(q->FieldByName("CAPACIDADE_CARGA")->AsFloat(), 1000);
    EXPECT_EQ(q->FieldByName("TOTAL_FRETE_ROMANEIO")->AsFloat(), 2507);
    EXPECT_EQ(q->FieldByName("VEICULO_DESCRICAO")->AsString(), QStringLiteral("Baú frigorífico - ABC1D23"));
    // Without a vehicle: no capacity, only the expenses.
    ASSERT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", 302));
    EXPECT_EQ(q->FieldByName("CAPACIDADE_CARGA")->AsFloat(), 0);
    EXPECT_EQ(q->FieldByName("TOTAL_FRETE_ROMANEIO")->AsFloat(), 7);
    EXPECT_TRUE(q->FieldByName("VEICULO_DESCRICAO")->IsNull());
}

TEST_F(BillingLoadListColumns, NotesWithoutOriginAreNotCountedAndRavexLooksAtTheNotesItems)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X' WHERE CODIGO_EMPRESA = 1");
    // Ravex's ids are texts: a leading zero or a letter counts as sent like any other.
    romaneio(401, 1, "ABC1D23", "TO", "L-401", "ID_INTEGRACAO_RAVEX, ID_VIAGEM_MONITORAMENTO", "'11', 'V-012'");
    pedido(4011, 401, "F", 10, 1, 10, "ID_INTEGRACAO_RAVEX", "'21'");
    pedido(4012, 401, "F", 10, 1, 10, "ID_ENTREGA_MONITORAMENTO", "'022'");
    nota(4011, 4011, 401, "I", "A", 1);
    nota(4012, 4012, 401, "I", "A", 1);
    nota(4013, 4012, 401, "G", "P", 1);
    // Only authorised invoices go to Ravex: the unauthorised one never gets an id.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = 'NF-31' WHERE SITUACAO = 'A'");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ORIGEM = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 4013");
    host("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, ID_INTEGRACAO_MONITORAMENTO) VALUES (1, 4011, 1, '41')");
    host("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, ID_INTEGRACAO_MONITORAMENTO) VALUES (2, 4012, 1, NULL)");
    host("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, ID_INTEGRACAO_MONITORAMENTO) VALUES (3, 4013, 1, NULL)");

    TF_Faturamento *f = busca(401);
    TQuery *q = f->Q_Romaneio;
    // The note without an origin (not yet printed) counts neither as a note nor against the state.
    EXPECT_EQ(q->FieldByName("NOTAS_FISCAIS")->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("NOTAS_IMPRESSAS")->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("TIPO_ROMANEIO")->AsString(), QStringLiteral("I"));
    // An item sent without its monitoring id keeps the trip pending.
    EXPECT_EQ(q->FieldByName("MONITORAMENTO")->AsString(), QStringLiteral("Pendente"));
    host("UPDATE NOVRA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = '042' WHERE ID_ITEM_NOTA = 2");
    f->ReabreRomaneio(401);
    EXPECT_EQ(q->FieldByName("MONITORAMENTO")->AsString(), QStringLiteral("Enviada"));
}

// The multi-CT-e figures and the billing date are each load list's own: its items counted by
// kind, the last exit date of its notes, and the figures of a load list without either.
TEST_F(BillingLoadListColumns, MultiCteFiguresAndBillingDateAreEachLoadListsOwn)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 1");
    int item = 0;
    auto multiCte = [&](int romaneio, const char *integrado, const char *chave, const char *situacao) {
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, INTEGRADO, CTE_CHAVE_ACESSO, CTE_SITUACAO) "
                            "VALUES (%1, %2, %3, %4, %5)")
                 .arg(++item)
                 .arg(romaneio)
                 .arg(QLatin1String(integrado), QLatin1String(chave), QLatin1String(situacao)));
    };
    const QString chave = QStringLiteral("'35250112345678000199570010000001231000001234'");
    const QByteArray c = chave.toLatin1();
    // 601: every item integrated; two keys, one authorised.
    romaneio(601, 1, "ABC1D23", "TO", "L-601");
    pedido(6011, 601, "L");
    pedido(6012, 601, "L");
    multiCte(601, "1", c.constData(), "'A'");
    multiCte(601, "1", c.constData(), "'C'");
    nota(6011, 6011, 601, "I", "A", 1, QStringLiteral("TRUNC(SYSDATE) - 2 + 10/24"));
    nota(6012, 6012, 601, "I", "A", 1, QStringLiteral("TRUNC(SYSDATE) - 1 + 9/24"));
    // 602: one item of three not integrated (one with no flag at all); one without a key.
    romaneio(602, 1, "ABC1D23", "TO", "L-602");
    pedido(6021, 602, "L");
    multiCte(602, "1", c.constData(), "'A'");
    multiCte(602, "NULL", c.constData(), "'A'");
    multiCte(602, "1", "NULL", "'A'");
    nota(6021, 6021, 602, "I", "A", 1, QStringLiteral("TRUNC(SYSDATE) - 3 + 11/24"));
    // 603: neither items nor notes.
    romaneio(603, 1, "ABC1D23", "TO", "L-603");
    pedido(6031, 603, "L");

    struct Caso {
        int romaneio;
        const char *multiCte, *situacao;
        int qtdCte, autorizados;
        int diasAtras;  // of the billing date; -1 none
    };
    const Caso casos[] = {
        {601, "I", "Integrado", 2, 1, 1},
        {602, "P", "Pendente", 2, 2, 3},
        {603, "P", "Pendente", 0, 0, -1},
    };
    TF_Faturamento *f = busca(601);
    TQuery *q = f->Q_Romaneio;
    const QDate hoje = DataHoraServidor().date();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.romaneio);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", k.romaneio));
        EXPECT_EQ(q->FieldByName("MULTI_CTE")->AsString(), QString::fromLatin1(k.multiCte));
        EXPECT_EQ(q->FieldByName("SITUACAO_MULTI_CTE")->AsString(), QString::fromLatin1(k.situacao));
        EXPECT_EQ(q->FieldByName("QTD_CTE")->AsInteger(), k.qtdCte);
        EXPECT_EQ(q->FieldByName("QTD_CTE_AUTORIZADOS")->AsInteger(), k.autorizados);
        if (k.diasAtras < 0)
            EXPECT_TRUE(q->FieldByName("DATA_FATURAMENTO")->IsNull());
        else
            EXPECT_EQ(q->FieldByName("DATA_FATURAMENTO")->AsDateTime().date(), hoje.addDays(-k.diasAtras));
    }
    // Without the multi-CT-e integration a carrier that makes no CT-e counts none.
    host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 0 WHERE CODIGO_EMPRESA = 1");
    f->ReabreRomaneio(601);
    EXPECT_EQ(q->FieldByName("QTD_CTE")->AsInteger(), 0);
    EXPECT_EQ(q->FieldByName("QTD_CTE_AUTORIZADOS")->AsInteger(), 0);
    EXPECT_EQ(q->FieldByName("MULTI_CTE")->AsString(), QStringLiteral("I"));
}

TEST_F(BillingLoadListColumns, TheMDFeListBringsTheMDFeVehiclesWithTheirOwners)
{
    romaneio(501, 1, "ABC1D23", "TO", "L-501", "SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO", "1, 5");
    pedido(5011, 501, "F");
    nota(5011, 5011, 501, "I", "A", 1);
    host("INSERT INTO NOVRA_FIS.CATEGORIA_MDFE (ID_CATEGORIA_MDFE, DESCRICAO) VALUES (3, 'Carga própria')");
    host("INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) VALUES (4, '0202.30.00', 'Carne bovina')");
    host("INSERT INTO NOVRA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, SITUACAO_MDFE, FORMA_EMISSAO, "
         "VEICULO1_CODIGO, VEICULO2_CODIGO, ID_PAIS, ID_CATEGORIA_MDFE, ID_CLASSIFICACAO_FISCAL, SQ_PRODUTO_PREDOMINANTE) "
         "VALUES (1, 1, 501, 77, '1', 'A', 1, 5, 6, 1, 3, 4, 1)");
    TF_Faturamento *f = abreWorkspace();
    f->cbMDFeEmitidos->SetChecked(true);
    f->pgcPrincipal->SetActivePage(f->tbsMDFe);
    TQuery *q = f->Q_MDFe;
    ASSERT_TRUE(q->Active());
    ASSERT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", 501));
    EXPECT_EQ(q->FieldByName("VEICULO1_PLACA")->AsString(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(q->FieldByName("VEICULO1_PROPRIETARIO_NOME")->AsString(), QStringLiteral("Agregado Silva"));
    EXPECT_EQ(q->FieldByName("VEICULO2_PLACA")->AsString(), QStringLiteral("XYZ9K87"));
    EXPECT_EQ(q->FieldByName("VEICULO2_CAPACIDADEKG")->AsFloat(), 25000);
    EXPECT_TRUE(q->FieldByName("VEICULO3_PLACA")->IsNull());
    EXPECT_EQ(q->FieldByName("NOME_PAIS")->AsString(), QStringLiteral("Brasil"));
    EXPECT_EQ(q->FieldByName("DESCRICAO_CATEGORIA")->AsString(), QStringLiteral("Carga própria"));
    EXPECT_EQ(q->FieldByName("CODIGO_NCM")->AsString(), QStringLiteral("0202.30.00"));
    EXPECT_EQ(q->FieldByName("DESC_PRODUTO")->AsString(), QStringLiteral("Dianteiro"));
    EXPECT_EQ(q->FieldByName("SITUACAO_DESCRICAO")->AsString(), QStringLiteral("Emitido"));
}

}  // namespace
