/*
 * Lets the user edit one line of an invoice item's cost distribution: value, account or
 * commitment, asset, cost object, fuel data and service order. FormShow binds the controls to the
 * item editor's data sources, reads the entry category's flags and settles which groups appear and
 * whether the expense fields are locked. Each search button stores the picked code in MainTable
 * and then calls the matching exit handler, so typed and picked codes go through the same check
 * and description lookup. The handlers share MainTable, the plano_contas_unificado setting and
 * Q_ContaContabil, and they reach the invoice and item through global form pointers. A rejected
 * account, asset, cost object or fleet order ends in Abort().
 */
#include "incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo *F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;

using nota_entrada::campo;
using nota_entrada::editando;

namespace nota_entrada {

// The statement stays open inside its WHERE clause with no ORDER BY, because sqlEmpenho appends a
// further AND to test a single account. A commitment joins an account when its number, turned into
// text, equals CONTA, so commitment 1234 pairs with account '1234'.
QString sqlContasDoItem()
{
    return QStringLiteral("SELECT /*PRG #1754*/ DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"\n"
                          "  FROM NOVRA_GER.EMPENHO E\n"
                          "  JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                          "  JOIN NOVRA_FIS.CONTA_CONTABIL C ON C.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n"
                          " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n"
                          "   AND ")
           + QString::fromLatin1(kContaDaEmpresa)
           + QStringLiteral("\n   AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n   AND ")
           + regraReferenciada("C.CODIGO_CONTA_CONTABIL", true);
}

}  // namespace nota_entrada

namespace {

// These helpers read the global form pointers anew on each call and dereference them without a
// null test. The invoice form and the item form must therefore both exist before a handler here
// runs.
TF_Nota_Entrada_Detalhe_Item_Novo *item() { return F_Nota_Entrada_Detalhe_Item_Novo; }
TDataSet *nota() { return F_Nota_Entrada_Detalhe_Novo->MainTable; }
QVariant empresa() { return campo(nota(), "CODIGO_EMPRESA")->Value(); }
QVariant itemCampo(const char *c) { return campo(item()->MainTableItem, c)->Value(); }

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }
void falha(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }

// The caller owns the opened query. Callers that only test IsEmpty() let the temporary die at the
// end of the condition, while those that read fields afterwards must keep the pointer in a
// variable.
std::unique_ptr<TQuery> abre(const QString &sql, const QVariantMap &binds)
{
    auto q = NovaConsulta(sql);
    // Values have to be in place before Open, which runs the statement with them.
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q;
}

// The commitments an item applied directly may take: its material group's own, those listed
// for the group, or every one when the group allows all consumption accounts.
QString empenhosAplicacaoDireta(bool pesquisa)
{
    // Only the search list is narrowed to commitment groups of type D or I. The exit check passes
    // false, so it accepts a typed commitment whose group has another type.
    const QString tipo = pesquisa ? QStringLiteral("\n     AND EXISTS (SELECT 1 FROM novra_ger.grupo_empenho ge WHERE ge.codigo_grupo_empenho = p.codigo_grupo_empenho "
                                                   "AND ge.tipo IN ('D', 'I'))")
                                  : QString();
    const QString filtro = QStringLiteral("\n     AND ") + nota_entrada::regraReferenciada("p.codigo_conta_contabil", true) + tipo;
    const QString base = QStringLiteral("  SELECT p.descricao, p.codigo_empenho FROM novra_mat.material m\n"
                                        "    JOIN novra_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo\n");
    // The three UNION parts exclude one another through the material group's columns, and NVL
    // makes a null permission flag count as 0. With the flag null and g.codigo_empenho = 50 only
    // the first part can return a row, namely 50. With the flag null and no commitment the linked
    // list in grupo_objeto_empenho applies, and with the flag at 1 only the last part does. The
    // rule in filtro has to be added to each part separately.
    return QStringLiteral("SELECT /*PRG# 5049*/ DISTINCT X.descricao \"Descrição\", X.codigo_empenho \"Conta Contábil\" FROM (\n") + base
           + QStringLiteral("    JOIN novra_ger.empenho p ON p.codigo_empenho = g.codigo_empenho\n"
                            "   WHERE m.codigo_material = :CODIGO_MATERIAL AND p.ativo = 1 AND g.codigo_empenho IS NOT NULL\n"
                            "     AND NVL(g.permite_todas_contas_consumo, 0) = 0")
           + filtro + QStringLiteral("\n  UNION\n") + base
           + QStringLiteral("    JOIN novra_mat.grupo_objeto_empenho go ON go.codigo_familia = g.codigo_familia AND go.codigo_grupo = g.codigo_grupo\n"
                            "    JOIN novra_ger.empenho p ON p.codigo_empenho = go.codigo_empenho\n"
                            "   WHERE m.codigo_material = :CODIGO_MATERIAL AND p.ativo = 1 AND g.codigo_empenho IS NULL\n"
                            "     AND NVL(g.permite_todas_contas_consumo, 0) = 0")
           + filtro + QStringLiteral("\n  UNION\n") + base
           + QStringLiteral("    JOIN novra_ger.empenho p ON p.ativo = 1\n"
                            "   WHERE m.codigo_material = :CODIGO_MATERIAL AND g.permite_todas_contas_consumo = 1")
           + filtro + QStringLiteral("\n) X");
}

// Assets: active fleet vehicles and plant objects; `grupo` keeps those of the note's company
// group (the company, its head office and the head office's branches).
QString bens(bool grupo)
{
    // For head office 1 with branches 2 and 3 and EMPRESA = 2, the first SELECT gives 2, the
    // branch lookup nothing, the head office lookup 1, and the self join 2 and 3. The asset may
    // then belong to company 1, 2 or 3. A head office itself is covered by the first two parts.
    const QString empresas = grupo ? QStringLiteral("\n     AND E.CODIGO_EMPRESA IN (SELECT :EMPRESA FROM DUAL\n"
                                                    "          UNION SELECT F.CODIGO_EMPRESA_FILIAL FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = :EMPRESA\n"
                                                    "          UNION SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA\n"
                                                    "          UNION SELECT F2.CODIGO_EMPRESA_FILIAL FROM NOVRA_FIS.FILIAL F JOIN NOVRA_FIS.FILIAL F2 "
                                                    "ON F2.CODIGO_EMPRESA = F.CODIGO_EMPRESA WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)")
                                   : QString();
    // DBEdit4Exit reads this result by position: 0 is the description, 3 the active flag and 4
    // ID_BEM, so the column order must hold in both halves of the UNION. Wrapping it as B lets
    // callers append their own WHERE or ORDER BY. Plant objects carry a constant 'A' in the flag
    // column and no plate.
    return QStringLiteral("SELECT /*PRG# 5049*/ * FROM (\n"
                          "  SELECT SUBSTR(E.DESCRICAO, 1, 40) \"Descrição\", E.CODIGO_BEM \"Código\", EF.NUMERO_PLACA \"Placa\", EF.ATIVO_INATIVO, E.ID_BEM\n"
                          "    FROM NOVRA_FIS.BEM E JOIN NOVRA_FRO.EQUIPAMENTO EF ON EF.ID_BEM = E.ID_BEM WHERE EF.ATIVO_INATIVO = 'A'")
           + empresas
           + QStringLiteral("\n  UNION\n"
                            "  SELECT SUBSTR(E.DESCRICAO, 1, 40), E.CODIGO_BEM, NULL, 'A', E.ID_BEM\n"
                            "    FROM NOVRA_FIS.BEM E JOIN NOVRA_MAN.OBJETO_INDUSTRIA OI ON OI.ID_BEM = E.ID_BEM WHERE 1 = 1")
           + empresas + QStringLiteral("\n) B");
}

}  // namespace

// Builds the controls with their field names only. They have no data source until Liga runs, and
// the visibility of the optional groups is decided each time in FormShow.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes da Distribuição Financeira"));
    TFormBuilder b(Panel_Client);
    PNtopo = b.Painel("PNtopo", 4);
    TFormBuilder t(PNtopo);
    DBEdit3 = t.Campo(QStringLiteral("Valor"), "DBEdit3", "VALOR", 110);
    t.Rotulo(QStringLiteral("Distribuído R$ "));
    DBText3 = t.Texto("DBText3", "VALOR_DISTRIBUIDO");
    t.Rotulo(QStringLiteral("A Distribuir R$ "));
    DBText4 = t.Texto("DBText4", "A_DISTRIBUIR");
    b.Linha();
    GroupBox1 = b.Grupo(QStringLiteral("Destino"), "GroupBox1", 4);
    TFormBuilder d(GroupBox1);
    // Builds one row of the target group: label, edit, search button and description text. The
    // controls come back through reference parameters, so the members passed in are assigned here
    // and must not be used before their row has been built.
    auto linha = [&d, this](TLabel *&rotulo, const QString &texto, TDBEdit *&edit, const char *nome, const char *campoLinha, TSpeedButton *&botao,
                            const char *nomeBotao, TDBText *&descricao, const char *nomeTexto, const char *campoTexto) {
        rotulo = d.Rotulo(texto);
        edit = d.Poe(new TDBEdit(GroupBox1));
        edit->setObjectName(QString::fromLatin1(nome));
        edit->SetDataField(QString::fromLatin1(campoLinha));
        edit->setFixedWidth(110);
        botao = d.Lupa(nomeBotao);
        descricao = d.Texto(nomeTexto, campoTexto, 2);
        d.Linha();
    };
    linha(Label2, QStringLiteral("Conta Contábil"), DBEdit2, "DBEdit2", "CODIGO_EMPENHO", b_empenho, "b_empenho", DBText2, "DBText2", "DESCRICAO_EMPENHO");
    linha(Label6, QStringLiteral("Bem"), DBEdit4, "DBEdit4", "CODIGO_BEM", b_equipamento, "b_equipamento", DBText5, "DBText5", "DESCRICAO_BEM");
    linha(Label1, QStringLiteral("Objeto Custo"), DBEdit1, "DBEdit1", "CODIGO_OBJETO_CUSTO", b_objeto_custo, "b_objeto_custo", DBText1, "DBText1",
          "DESCRICAO_OBJETO_CUSTO");
    b.Linha();
    gpbFrotas = b.Grupo(QStringLiteral("Frotas"), "gpbFrotas", 4);
    TFormBuilder f(gpbFrotas);
    edtQuantidadeComb = f.Campo(QStringLiteral("Quantidade"), "edtQuantidadeComb", "QUANTIDADE_COMBUSTIVEL", 110);
    edtKMAtual = f.Campo(QStringLiteral("KM Atual"), "edtKMAtual", "KM_ATUAL", 110);
    b.Linha();
    grpManutencaoIndustrial = b.Grupo(QStringLiteral("Manutenção Industrial"), "grpManutencaoIndustrial", 4);
    TFormBuilder m(grpManutencaoIndustrial);
    DBEditQTOS = m.Campo(QStringLiteral("Quantidade"), "DBEditQTOS", "QUANTIDADE_OS_MANUTENCAO", 110);
    DBEditNROS = m.Campo(QStringLiteral("Ordem Serviço"), "DBEditNROS", "NUM_OS_MANUTENCAO_INDUSTRIAL", 110);
    b_pesquisaOrdemServicoFrotas = m.Lupa("b_pesquisaOrdemServicoFrotas");
    DBTextDescOS = m.Texto("DBTextDescOS", "DESC_ORDEM_SERVICO", 2);
    b.Linha();
    gpOrdemServicoFrotas = b.Grupo(QStringLiteral("Ordem de Serviço Frotas"), "gpOrdemServicoFrotas", 4);
    TFormBuilder o(gpOrdemServicoFrotas);
    // This edit and DBEditQTOS share the field QUANTIDADE_OS_MANUTENCAO, and DBText6 shares
    // DESC_ORDEM_SERVICO with DBTextDescOS. FormShow shows at most one of the two service order
    // groups, so the user sees each field once.
    DBEdit5 = o.Campo(QStringLiteral("Quantidade"), "DBEdit5", "QUANTIDADE_OS_MANUTENCAO", 110);
    DBEdit6 = o.Campo(QStringLiteral("Ordem Serviço"), "DBEdit6", "NUM_OS_FROTAS", 110);
    b_OrdemServicoFrotas = o.Lupa("b_OrdemServicoFrotas");
    DBText6 = o.Texto("DBText6", "DESC_ORDEM_SERVICO", 2);
    FirstTabField = DBEdit3;

    // NVL turns missing flags into 0, so a category without settings asks for neither an asset nor
    // a service order. The inner join also means that an invoice without a category gives no row,
    // which FormShow treats the same way.
    Q_INFORMAR_EQUIPAMENTO = NovaQuery(this, QStringLiteral("Q_INFORMAR_EQUIPAMENTO"),
                                       QStringLiteral("SELECT /*PRG# 5049*/ NVL(CTNE.INFORMAR_EQUIPAMENTO_ITEM,0) INFORMAR_EQUIPAMENTO,\n"
                                                      "       NVL(CTNE.EXIGE_OS_MNT_APLICACAO_DIRETA, 0) EXIGE_OS_MNT_APLICACAO_DIRETA, CTNE.TIPO_OS_APLICACAO_DIRETA\n"
                                                      "  FROM NOVRA_MAT.NOTA_ENTRADA NE\n"
                                                      "  JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA CTNE ON CTNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                                                      " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    Q_ObjCusto = NovaQuery(this, QStringLiteral("Q_ObjCusto"),
                           QStringLiteral("SELECT /*PRG# 5049*/ E.CODIGO_OBJETO_CUSTO FROM NOVRA_FIS.BEM E WHERE E.ID_BEM = :ID_BEM"));
    Q_ContaContabil = NovaQuery(this, QStringLiteral("Q_ContaContabil"), nota_entrada::sqlContaContabil("/*PRG# 5049*/"));

    b_empenho->OnClick = [this](QObject *s) { b_empenhoClick(s); };
    b_objeto_custo->OnClick = [this](QObject *s) { b_objeto_custoClick(s); };
    b_equipamento->OnClick = [this](QObject *s) { b_equipamentoClick(s); };
    b_pesquisaOrdemServicoFrotas->OnClick = [this](QObject *s) { b_pesquisaOrdemServicoFrotasClick(s); };
    b_OrdemServicoFrotas->OnClick = [this](QObject *s) { b_OrdemServicoFrotasClick(s); };
    DBEdit2->OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    DBEdit1->OnExit = [this](QObject *s) { DBEdit1Exit(s); };
    DBEdit4->OnExit = [this](QObject *s) { DBEdit4Exit(s); };
    DBEditNROS->OnExit = [this](QObject *s) { DBEditNROSExit(s); };
    DBEdit6->OnExit = [this](QObject *s) { DBEdit6Exit(s); };
    // Leaving any of these value and quantity fields has no check of its own. They share one
    // handler that only refreshes the totals.
    for (TDBEdit *e : {DBEdit3, DBEdit5, DBEditQTOS, edtQuantidadeComb, edtKMAtual})
        e->OnExit = [this](QObject *s) { DBEdit3Exit(s); };
    nota_entrada::lupaNoF3(DBEdit2, b_empenho);
    nota_entrada::lupaNoF3(DBEdit4, b_equipamento);
    nota_entrada::lupaNoF3(DBEditNROS, b_pesquisaOrdemServicoFrotas);
    nota_entrada::lupaNoF3(DBEdit6, b_OrdemServicoFrotas);
    nota_entrada::lupaNoF3(DBEdit1, b_objeto_custo);
    resize(640, 276);
}

// The global pointer is cleared only if it refers to this instance, so destroying another instance
// leaves the registered one reachable.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo()
{
    if (F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo == this)
        F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;
}

// Looks up the edits and texts among the child widgets, so a control added in the constructor is
// bound without a change here. Only the distributed and remaining amounts come from the totals
// source; a new text that shows a total must be added to that condition.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Liga(TDataSource *linhas, TDataSource *totais)
{
    for (TDBEdit *e : findChildren<TDBEdit *>())
        e->SetDataSource(linhas);
    for (TDBText *t : findChildren<TDBText *>())
        t->SetDataSource(t == DBText3 || t == DBText4 ? totais : linhas);
}

// The totals belong to the item editor, which reopens its own query; the texts bound to that
// source in Liga show them.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Atualiza_Valores() { item()->reabreTotalCustoItem(); }

// Hides the whole asset row, takes its edit out of the tab order and lowers the group's minimum
// height from 110 to 80 to match.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::desenha(bool bem)
{
    mostraBem = bem;
    for (QWidget *w : std::initializer_list<QWidget *>{Label6, DBEdit4, b_equipamento, DBText5})
        w->setVisible(bem);
    SetTabStop(DBEdit4, bem);
    GroupBox1->setMinimumHeight(bem ? 110 : 80);
}

// Works in both directions, so a call with false restores colours, fonts and enabled state after
// an earlier lock. The exit handlers for account, asset, cost object and value test isEnabled(),
// so on a locked line they skip their lookups. The service order fields are not touched.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::travaDespesa(bool trava)
{
    for (TSpeedButton *b : {b_empenho, b_objeto_custo, b_equipamento})
        b->setEnabled(!trava);
    int i = 0;
    // The order of this list matters, because the counter below makes the first four edits bold
    // when locked and leaves the fuel and mileage edits in normal weight.
    for (TDBEdit *e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, edtQuantidadeComb, edtKMAtual}) {
        e->setEnabled(!trava);
        SetColor(e, trava ? clr::clMenu : clr::clWindow);
        QPalette p = e->palette();
        p.setColor(QPalette::Text, trava ? clr::clNavy : clr::clBlack);
        e->setPalette(p);
        QFont f = e->font();
        // When unlocking, && stops before the increment, so i stays 0 and no edit is bold. When
        // locking, i runs from 0 to 5 and the test holds for 0 to 3.
        f.setBold(trava && i++ < 4);
        e->setFont(f);
    }
}

// Runs on each showing and derives the whole layout again, so nothing depends on how the previous
// line left the form. The setting, the category flags and the unlocking must come before the steps
// below that rely on them.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::FormShow()
{
    TF_Nota_Entrada_Detalhe_Item_Novo *ed = item();
    Liga(ed->DS_Objeto_Custo_Empenho, ed->DS_Total_Custo);
    // Kept in a member because sqlEmpenho and the account and cost object handlers choose their
    // rules by it. It has to be read before the first of them runs below.
    plano_contas_unificado = ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    FirstTabField = DBEdit3;
    TF_DetailGrid2::FormShow();
    Atualiza_Valores();
    TQuery *eq = Q_INFORMAR_EQUIPAMENTO;
    eq->Close();
    eq->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value());
    eq->Open();
    // With no row for the invoice, both flags are false and the order type is empty, so the asset
    // row and both service order groups stay hidden.
    const bool informa = !eq->IsEmpty() && campo(eq, "INFORMAR_EQUIPAMENTO")->AsInteger() == 1;
    const bool exigeOS = !eq->IsEmpty() && campo(eq, "EXIGE_OS_MNT_APLICACAO_DIRETA")->AsInteger() == 1;
    const QString tipoOS = eq->IsEmpty() ? QString() : campo(eq, "TIPO_OS_APLICACAO_DIRETA")->AsString();
    desenha(informa);
    Label2->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // Only an existing line is checked here, since a line being inserted normally has no account
    // yet. The check fixes or frees the cost object before the user reaches it.
    if (MainTable->State() == TDataSetState::dsEdit && plano_contas_unificado == 1)
        verifica_conta_contabil(campo(MainTable, "CODIGO_EMPENHO")->Value());
    // Fuel fields need both a fuel material and a category that asks for equipment; either one
    // alone leaves the group hidden and the form at its base height of 276.
    mostraFrotas = ed->MaterialFamiliaCombustivel() && informa;
    gpbFrotas->setVisible(mostraFrotas);
    int altura = mostraFrotas ? 352 : 276;
    // Clears the lock that an earlier line may have left. It also enables the cost object button
    // whatever the account says, which the DBEdit2Exit call at the end puts right for an account
    // already filled in.
    travaDespesa(false);
    mostraManutencao = false;
    grpManutencaoIndustrial->setVisible(false);
    gpOrdemServicoFrotas->setVisible(false);
    // Type M shows the industrial maintenance group and type F the fleet group, never both.
    // Without the requirement flag the type is ignored. Each group adds its own size hint to the
    // height: with the fuel group shown and a hint of 90, the form asks for 352 + 90 = 442.
    if (exigeOS && tipoOS == QLatin1String("M")) {
        mostraManutencao = true;
        grpManutencaoIndustrial->setVisible(true);
        altura += grpManutencaoIndustrial->sizeHint().height();
        // The order and quantity are proposed only for a new line, so opening an existing one does
        // not overwrite what was stored.
        if (MainTable->State() == TDataSetState::dsInsert) {
            TQuery *os = ed->Q_VerificaOrdemServicoIndustrial;
            os->Close();
            os->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(campo(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value());
            os->ParamByName(QStringLiteral("sequencial_ordem_servico"))->SetAsFloat(0);
            os->Open();
            if (!os->IsEmpty()) {
                campo(MainTable, "QUANTIDADE_OS_MANUTENCAO")->SetValue(itemCampo("QUANTIDADE_CONVERSAO"));
                campo(MainTable, "NUM_OS_MANUTENCAO_INDUSTRIAL")->SetValue(os->Fields(0)->Value());
                // Setting the field from code does not fire the edit's exit event, so the handler
                // is called directly to fetch the order's description.
                DBEditNROSExit(DBEditNROS);
            }
        }
    } else if (exigeOS && tipoOS == QLatin1String("F")) {
        gpOrdemServicoFrotas->setVisible(true);
        altura += gpOrdemServicoFrotas->sizeHint().height();
    }
    eq->Close();
    // The height is capped at 700 however many groups are visible, and the width the user has set
    // is kept.
    resize(width(), qMin(altura, 700));
    // Lines of an item with travel expense rows are locked. This must follow the unlocking above,
    // which would otherwise undo it.
    if (ed->Q_Viagem_Despesa->Active() && !ed->Q_Viagem_Despesa->IsEmpty())
        travaDespesa(true);
    // Called last so that it sees the final enabled state. On a locked line it returns at once and
    // the lock stays whole; on an editable line with an account it checks the account, reapplies
    // the cost object rule and loads the description.
    DBEdit2Exit(DBEdit2);
}

// Reopens Q_ContaContabil for the account and the invoice's company, and lets the outcome decide
// who fills the cost object: the account, nobody or the user. The query stays open, as the cost
// object handlers read the account code from it right after this call.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::verifica_conta_contabil(const QVariant &codigo_empenho)
{
    const nota_entrada::ObjetoDaConta o = nota_entrada::reabreContaContabil(Q_ContaContabil, codigo_empenho, empresa());
    // The line being stored may come to the rules without this editor showing it.
    TDataSet *linha = MainTable ? MainTable : item()->Q_Objeto_Custo_Empenho;
    // The fields are written below, so a line that is only being browsed must first be put into
    // edit mode.
    if (!editando(linha))
        linha->Edit();
    // A fixed object overwrites whatever the line held, and an account without one clears both
    // code and description. In the free case the line's present object is kept and gets checked in
    // DBEdit1Exit.
    if (o == nota_entrada::ObjetoDaConta::Fixo) {
        campo(linha, "CODIGO_OBJETO_CUSTO")->SetValue(campo(Q_ContaContabil, "CODIGO_OBJETO_CUSTO")->Value());
        campo(linha, "DESCRICAO_OBJETO_CUSTO")->SetValue(campo(Q_ContaContabil, "DESCRICAO")->Value());
    } else if (o == nota_entrada::ObjetoDaConta::Nenhum) {
        campo(linha, "CODIGO_OBJETO_CUSTO")->Clear();
        campo(linha, "DESCRICAO_OBJETO_CUSTO")->Clear();
    }
    // Read-only is used here instead of disabled, which is reserved for the expense lock.
    // DBEdit4Exit and the focus choice in DBEdit1Exit both test ReadOnly() to learn that the
    // account rules the object.
    const bool livre = o == nota_entrada::ObjetoDaConta::Livre;
    b_objeto_custo->setEnabled(livre);
    DBEdit1->SetReadOnly(!livre);
}

// Picks one of three account sources: the material's group for direct application, the unified
// chart, or the user's own commitments. It replaces binds with the values for that source. With
// exit set the text also contains :EMPENHO, which the caller must add to binds after this call,
// since an earlier entry would be lost.
QString TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::sqlEmpenho(bool exit, QVariantMap &binds) const
{
    const QVariant notaEntrada = campo(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value();
    const QString filtro = exit ? QStringLiteral("\n WHERE \"Conta Contábil\" = :EMPENHO") : QString();
    if (item()->cbTipoAplicacao->Checked()) {
        binds = {{QStringLiteral("CODIGO_MATERIAL"), itemCampo("CODIGO_MATERIAL")}, {QStringLiteral("EMPRESA"), empresa()},
                 {QStringLiteral("REFERENCIADA"), nota_entrada::notaReferenciada(notaEntrada)},
                 {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), notaEntrada}};
        // The filter goes outside the query because the inner one is a UNION; there it can test
        // the column alias once for all parts.
        return QStringLiteral("SELECT * FROM (") + empenhosAplicacaoDireta(!exit) + QStringLiteral(") Y") + filtro;
    }
    // Any setting other than 0 uses the unified list here, while the cost object rules in the
    // handlers apply only when it is exactly 1.
    if (plano_contas_unificado != 0) {
        binds = {{QStringLiteral("CODIGO_MATERIAL"), itemCampo("CODIGO_MATERIAL")}, {QStringLiteral("EMPRESA"), empresa()},
                 {QStringLiteral("REFERENCIADA"), nota_entrada::notaReferenciada(notaEntrada)},
                 {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), notaEntrada}};
        return nota_entrada::sqlContasDoItem() + (exit ? QStringLiteral("\n   AND E.CODIGO_EMPENHO = :EMPENHO") : QString());
    }
    binds = {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("USUARIO"), UsuarioBanco()}};
    return nota_entrada::sqlEmpenhosDoUsuario() + (exit ? QStringLiteral("\n   AND E.CODIGO_EMPENHO = :EMPENHO") : QString());
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_empenhoClick(QObject *)
{
    if (!editando(MainTable))
        return;
    if (DBEdit2->isVisible())
        DBEdit2->setFocus();
    QVariantMap binds;
    // A null result means nothing was picked, and the line keeps its present account. No :EMPENHO
    // value is needed because the search form of the statement has no such placeholder.
    const QVariant v = PesquisaGlobal5(sqlEmpenho(false, binds), binds, 2, 0, 0);
    if (v.isNull())
        return;
    campo(MainTable, "CODIGO_EMPENHO")->SetValue(v);
    DBEdit2Exit(b_empenho);
}

// Checks the account by running the same kind of query as the search, limited to this one code; an
// empty result means it is not allowed. A blank account passes without a message. In unified mode
// the cost object rule is applied before that check.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit(QObject *)
{
    if (!DBEdit2->isEnabled() || !editando(MainTable) || campo(MainTable, "CODIGO_EMPENHO")->IsNull())
        return;
    const QVariant empenho = campo(MainTable, "CODIGO_EMPENHO")->Value();
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(empenho);
    QVariantMap binds;
    const QString sql = sqlEmpenho(true, binds);
    binds.insert(QStringLiteral("EMPENHO"), empenho);
    if (abre(sql, binds)->IsEmpty()) {
        // The tests follow the same order as in sqlEmpenho, so the message matches the source that
        // rejected the code. Keep the two in step.
        if (item()->cbTipoAplicacao->Checked())
            aviso(QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo famila deste material! "
                                 "Verifique o cadastro de Conta Contábil!"));
        else if (plano_contas_unificado != 0)
            aviso(QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o módulo "
                                 "financeiro! Verifique o cadastro de Conta Contábil!"));
        else
            aviso(QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um "
                                 "empenho financeiro! Verifique no cadastro de empenho!"));
        if (DBEdit2->isVisible())
            DBEdit2->setFocus();
        // Stops the exit here, so the description below is written only for an accepted account.
        Abort();
    }
    campo(MainTable, "DESCRICAO_EMPENHO")
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_GER.EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"), QString(), empenho));
}

// The search is limited to active objects. In unified mode it takes no commitment or company;
// otherwise both are bound from the line and the invoice.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_objeto_custoClick(QObject *)
{
    if (!b_objeto_custo->isEnabled() || !editando(MainTable))
        return;
    QVariant conta;
    if (plano_contas_unificado == 1) {
        // Reopens the account query, because the account may have changed since it was last read.
        verifica_conta_contabil(campo(MainTable, "CODIGO_EMPENHO")->Value());
        // The account narrows the list only if it has several objects. With three linked objects
        // conta holds the account code and CONTA is bound; with one or none conta stays null and
        // no such bind is sent.
        if (nota_entrada::objetosDaConta(Q_ContaContabil) > 1)
            conta = campo(Q_ContaContabil, "CODIGO_CONTA_CONTABIL")->Value();
    }
    const QVariant empenho = plano_contas_unificado == 1 ? QVariant() : campo(MainTable, "CODIGO_EMPENHO")->Value();
    QVariantMap binds{{QStringLiteral("USUARIO"), UsuarioBanco()}};
    if (plano_contas_unificado != 1) {
        binds.insert(QStringLiteral("EMPENHO"), empenho);
        binds.insert(QStringLiteral("EMPRESA"), empresa());
    }
    if (!conta.isNull())
        binds.insert(QStringLiteral("CONTA"), conta);
    if (DBEdit1->isVisible())
        DBEdit1->setFocus();
    // The arguments that shape this statement depend on the same two conditions as the binds
    // above, so a change to one has to be matched in the other.
    const QVariant v = PesquisaGlobal5(nota_entrada::sqlObjetosDoUsuario(plano_contas_unificado == 1 ? QVariant() : QVariant(1), conta)
                                           + QStringLiteral("\n   AND O.ATIVO = 1"),
                                       binds, 2, 0, 0);
    if (v.isNull())
        return;
    campo(MainTable, "CODIGO_OBJETO_CUSTO")->SetValue(v);
    DBEdit1Exit(b_objeto_custo);
}

// Validates the cost object with the same rules as the search button and loads its description.
// DBEdit4Exit also calls it after deriving the object from an asset.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit(QObject *)
{
    if (!editando(MainTable))
        return;
    QVariant conta;
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(campo(MainTable, "CODIGO_EMPENHO")->Value());
        if (nota_entrada::objetosDaConta(Q_ContaContabil) > 1)
            conta = campo(Q_ContaContabil, "CODIGO_CONTA_CONTABIL")->Value();
    }
    // Tested only after the account rule has run, since that rule may just have cleared the
    // object. An account without a cost object therefore ends here with no message.
    if (!DBEdit1->isEnabled() || campo(MainTable, "CODIGO_OBJETO_CUSTO")->IsNull())
        return;
    QVariantMap binds{{QStringLiteral("USUARIO"), UsuarioBanco()}, {QStringLiteral("OBJETO"), campo(MainTable, "CODIGO_OBJETO_CUSTO")->Value()}};
    if (plano_contas_unificado != 1) {
        binds.insert(QStringLiteral("EMPENHO"), campo(MainTable, "CODIGO_EMPENHO")->Value());
        binds.insert(QStringLiteral("EMPRESA"), empresa());
    }
    if (!conta.isNull())
        binds.insert(QStringLiteral("CONTA"), conta);
    const QString sql = nota_entrada::sqlObjetosDoUsuario(plano_contas_unificado == 1 ? QVariant() : QVariant(1), conta)
                        + QStringLiteral("\n   AND O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO = :OBJETO");
    if (abre(sql, binds)->IsEmpty()) {
        aviso(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!"));
        // If the account fixes the object, the user cannot correct it in its own field, so the
        // focus goes to the asset instead.
        TDBEdit *foco = DBEdit1->ReadOnly() ? DBEdit4 : DBEdit1;
        if (foco->isVisible())
            foco->setFocus();
        Abort();
    }
    campo(MainTable, "DESCRICAO_OBJETO_CUSTO")
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(),
                              campo(MainTable, "CODIGO_OBJETO_CUSTO")->Value()));
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_equipamentoClick(QObject *)
{
    if (!editando(MainTable))
        return;
    if (DBEdit4->isVisible())
        DBEdit4->setFocus();
    // The list is not limited by company, so no bind is passed. The trailing sort is by the first
    // column, the description.
    const QVariant v = PesquisaGlobal5(bens(false) + QStringLiteral(" ORDER BY 1"), {}, 2, 0, 0);
    if (v.isNull())
        return;
    campo(MainTable, "CODIGO_BEM")->SetValue(v);
    DBEdit4Exit(b_equipamento);
}

// Checks the asset against the company group of the invoice and then lets it supply the cost
// object, unless the account already rules that field.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit(QObject *)
{
    if (!DBEdit4->isEnabled() || !editando(MainTable) || campo(MainTable, "CODIGO_BEM")->IsNull())
        return;
    QVariant idBem = 0;
    // Code 0 is accepted without a lookup. idBem then stays 0, and the cost object query below
    // runs with that id.
    if (campo(MainTable, "CODIGO_BEM")->AsFloat() != 0) {
        auto q = abre(bens(true) + QStringLiteral(" WHERE \"Código\" = :CODIGO"),
                      {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("CODIGO"), campo(MainTable, "CODIGO_BEM")->Value()}});
        if (q->IsEmpty()) {
            falha(QStringLiteral("ATENÇÃO: O Bem não foi localizado !"));
            if (DBEdit4->isVisible())
                DBEdit4->setFocus();
            Abort();
        }
        if (q->Fields(3)->AsString() != QLatin1String("A")) {
            falha(QStringLiteral("ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!"));
            if (DBEdit4->isVisible())
                DBEdit4->setFocus();
            Abort();
        }
        campo(MainTable, "DESCRICAO_BEM")->SetValue(q->Fields(0)->Value());
        idBem = q->Fields(4)->Value();
    }
    Q_ObjCusto->Close();
    Q_ObjCusto->ParamByName(QStringLiteral("ID_BEM"))->SetValue(idBem);
    Q_ObjCusto->Open();
    // An object set by the account must not be replaced by the asset's. If it may be, the asset's
    // object, or null when no row is found, is stored and checked through DBEdit1Exit.
    if (!DBEdit1->ReadOnly()) {
        campo(MainTable, "CODIGO_OBJETO_CUSTO")->SetValue(Q_ObjCusto->IsEmpty() ? QVariant() : Q_ObjCusto->Fields(0)->Value());
        DBEdit1Exit(DBEdit1);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_pesquisaOrdemServicoFrotasClick(QObject *)
{
    if (!editando(MainTable))
        return;
    if (DBEditNROS->isVisible())
        DBEditNROS->setFocus();
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT /*PRG# 5049*/ OS.SEQUENCIAL_ORDEM_SERVICO \"Ordem Serviço\", OS.DESCRICAO_ORDEM_SERVICO \"Descrição\",\n"
                                                      "       OS.DATA_ABERTURA \"Data Abertura\"\n"
                                                      "  FROM NOVRA_MAN.ORDEM_SERVICO OS\n"
                                                      "  LEFT JOIN NOVRA_MAN.OBJETO_INDUSTRIA OI ON OI.ID_OBJETO_INDUSTRIA = OS.ID_OBJETO_INDUSTRIA\n"
                                                      " WHERE OS.DATA_ENCERRAMENTO IS NULL ORDER BY OS.DATA_ABERTURA DESC"),
                                       {}, 1, 0, 0);
    if (v.isNull())
        return;
    campo(MainTable, "NUM_OS_MANUTENCAO_INDUSTRIAL")->SetValue(v);
    DBEditNROSExit(b_pesquisaOrdemServicoFrotas);
}

// An unknown order number is removed together with its description, without a message or Abort(),
// so leaving the field is never blocked. The lookup goes by number alone, whereas the search
// offers only orders with no closing date.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEditNROSExit(QObject *)
{
    if (!editando(MainTable) || campo(MainTable, "NUM_OS_MANUTENCAO_INDUSTRIAL")->IsNull())
        return;
    auto q = abre(QStringLiteral("SELECT /*PRG# 5049*/ OS.DESCRICAO_ORDEM_SERVICO FROM NOVRA_MAN.ORDEM_SERVICO OS WHERE OS.SEQUENCIAL_ORDEM_SERVICO = :OS"),
                  {{QStringLiteral("OS"), campo(MainTable, "NUM_OS_MANUTENCAO_INDUSTRIAL")->Value()}});
    if (q->IsEmpty()) {
        campo(MainTable, "DESC_ORDEM_SERVICO")->Clear();
        campo(MainTable, "NUM_OS_MANUTENCAO_INDUSTRIAL")->Clear();
        return;
    }
    // Keeps at most the first 255 characters of the order's text.
    campo(MainTable, "DESC_ORDEM_SERVICO")->SetValue(q->Fields(0)->AsString().left(255));
}

namespace {
// Open fleet orders of a single asset. The text ends inside the WHERE clause, so the search can
// add a sort and the exit handler a test on the order number. DBEdit6Exit reads the opening date
// as column 1, so the column order matters.
const char *const kOrdensFrota =
    "SELECT /*PRG# 5049*/ OS.SEQUENCIAL_ORDEM_SERVICO \"Ordem Serviço\", OS.DATA_ABERTURA \"Data Abertura\"\n"
    "  FROM NOVRA_FRO.ORDEM_SERVICO OS\n"
    "  JOIN NOVRA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = OS.CODIGO_EQUIPAMENTO\n"
    "  JOIN NOVRA_FIS.BEM B ON B.ID_BEM = EQ.ID_BEM\n"
    " WHERE OS.DATA_ENCERRAMENTO IS NULL AND B.CODIGO_BEM = :CODIGO_BEM";
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_OrdemServicoFrotasClick(QObject *)
{
    if (!editando(MainTable))
        return;
    // The order list is filtered by asset, so the asset has to be filled in first. Here the click
    // just ends after the warning, whereas the exit handler aborts.
    if (campo(MainTable, "CODIGO_BEM")->AsString().trimmed().isEmpty()) {
        aviso(QStringLiteral("É Necessário Infromar o Bem!"));
        return;
    }
    if (DBEdit6->isVisible())
        DBEdit6->setFocus();
    const QVariant v = PesquisaGlobal5(QString::fromLatin1(kOrdensFrota) + QStringLiteral(" ORDER BY OS.DATA_ABERTURA DESC"),
                                       {{QStringLiteral("CODIGO_BEM"), campo(MainTable, "CODIGO_BEM")->Value()}}, 1, 0, 0);
    if (v.isNull())
        return;
    campo(MainTable, "NUM_OS_FROTAS")->SetValue(v);
    DBEdit6Exit(b_OrdemServicoFrotas);
}

// Accepts an order only if it is open and belongs to the asset on this line. An order number of 0
// counts as not filled in and is skipped before the asset is asked for.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit(QObject *)
{
    if (!editando(MainTable) || campo(MainTable, "NUM_OS_FROTAS")->AsFloat() == 0)
        return;
    if (campo(MainTable, "CODIGO_BEM")->AsString().trimmed().isEmpty()) {
        aviso(QStringLiteral("É Necessário Infromar o Bem!"));
        Abort();
    }
    auto q = abre(QString::fromLatin1(kOrdensFrota) + QStringLiteral(" AND OS.SEQUENCIAL_ORDEM_SERVICO = :OS"),
                  {{QStringLiteral("CODIGO_BEM"), campo(MainTable, "CODIGO_BEM")->Value()}, {QStringLiteral("OS"), campo(MainTable, "NUM_OS_FROTAS")->Value()}});
    if (q->IsEmpty()) {
        aviso(QStringLiteral("ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique."));
        // The number is cleared before aborting, so a second attempt to leave the field finds
        // nothing to check and goes through.
        campo(MainTable, "NUM_OS_FROTAS")->Clear();
        Abort();
    }
    // The text shown beside a fleet order is its opening date, such as 05/03/2024, not a
    // description.
    campo(MainTable, "DESC_ORDEM_SERVICO")->SetValue(q->Fields(1)->AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
}

// The totals are left alone on a locked line, where DBEdit3 is disabled and the value cannot have
// been changed here.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit3Exit(QObject *)
{
    if (DBEdit3->isEnabled())
        Atualiza_Valores();
}

// Refuses a new line once the item is fully distributed: with 100 distributed and 0 remaining the
// warning appears. With both amounts at 0 nothing has been distributed yet, so the base class goes
// on to add the line. The same happens when the totals are closed or empty.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::B_NovoClick(QObject *sender)
{
    TQuery *t = item()->Q_Total_Custo;
    if (t->Active() && !t->IsEmpty() && campo(t, "A_DISTRIBUIR")->AsFloat() == 0 && campo(t, "VALOR_DISTRIBUIDO")->AsFloat() > 0) {
        aviso(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"));
        return;
    }
    TF_DetailGrid2::B_NovoClick(sender);
}
