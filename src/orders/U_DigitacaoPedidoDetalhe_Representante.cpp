// The agent and the sales team of the order header: their searches (F3), the agent's exit with
// the sales filter of the company ("R" by sales regions, "E" by the user's sales teams), the
// team's exit, and what the client row shows once it is read (sections, purchase order).
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "vcl/Dialogs.h"

#include <QBoxLayout>

namespace {

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }

bool preenchido(const QString &s) { return !s.trimmed().isEmpty(); }

// The header's team code when it names one ("0" names none).
QString equipeInformada(TField *f)
{
    // Blank text and "0" both come back as an empty string, so a caller tests isEmpty() alone to
    // decide whether to add the team clause and its bind.
    const QString v = f->AsString().trimmed();
    return v == QLatin1String("0") ? QString() : v;
}

}  // namespace

// Creates the search button and description label of the sales team at run time, then ties the
// edits, buttons and client query to their handlers. Until it has run, b_EquipeVenda and the exits
// wired here have nothing behind them.
void TF_DigitacaoPedidoDetalhe::criaRepresentante()
{
    b_EquipeVenda = new TSpeedButton(Panel_EquipeVenda, QStringLiteral("..."));
    b_EquipeVenda->setObjectName(QStringLiteral("b_EquipeVenda"));
    b_EquipeVenda->setFixedWidth(24);
    lbDescricaoEquipeVenda = new TDBText(Panel_EquipeVenda);
    lbDescricaoEquipeVenda->setObjectName(QStringLiteral("lbDescricaoEquipeVenda"));
    // The new widgets join the panel's layout only when that layout is a box layout. The stretch
    // of 1 gives the description the width left over by the button, which is fixed at 24.
    if (auto *l = qobject_cast<QBoxLayout *>(Panel_EquipeVenda->layout())) {
        l->addWidget(b_EquipeVenda);
        l->addWidget(lbDescricaoEquipeVenda, 1);
    }
    // Makes a key handler bound to one button, so F3 in the edit follows the same path as a click.
    // The isEnabled() test keeps the key from opening a search whose button is disabled.
    auto f3 = [](TSpeedButton *b) {
        return [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3 && b->isEnabled())
                b->Click();
        };
    };
    DBEdit1->OnKeyDown = f3(b_representante);
    dbEquipeVenda->OnKeyDown = f3(b_EquipeVenda);
    DBEdit1->OnExit = [this](QObject *s) { DBEdit1Exit(s); };
    dbEquipeVenda->OnExit = [this](QObject *s) { dbEquipeVendaExit(s); };
    b_representante->OnClick = [this](QObject *s) { b_representanteClick(s); };
    b_EquipeVenda->OnClick = [this](QObject *s) { b_EquipeVendaClick(s); };
    Q_Cliente->AfterOpen = [this](TDataSet *d) { Q_ClienteAfterOpen(d); };
}

namespace {

// Non-zero lifts the restriction to the user's own sales regions. If there is no list form, or its
// permission query is closed or empty, the answer is 0, so the restricted search applies.
int visualizaTodasRegioes(TF_DigitacaoPedido *l)
{
    if (!l || !l->Q_VerificaPermissao->Active() || l->Q_VerificaPermissao->IsEmpty())
        return 0;
    return l->Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger();
}

}  // namespace

// Builds the agent search from the company's filter and from what the header already holds, then
// puts the choice through DBEdit1Exit as if it had been typed. Any filter other than "R" takes the
// search by sales teams.
void TF_DigitacaoPedidoDetalhe::b_representanteClick(QObject *)
{
    if (!MainTable)
        return;
    SetActiveControl(DBEdit1);
    const bool porRegiao = vFiltro_digitacao_pedido == QLatin1String("R");
    QString sql;
    QVariantMap valores;
    if (!porRegiao) {
        // The joins give a row for each team shared by agent and user. DISTINCT reduces an agent
        // found in two of the user's teams to one line.
        sql = QStringLiteral(
            "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\", E.NOME \"Razão Social\"\n"
            "  FROM NOVRA_VEN.ENTIDADE E\n"
            "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
            "  JOIN NOVRA_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
            "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
            "  JOIN NOVRA_VEN.EQUIPE_VENDA EQP ON EQP.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
            " WHERE U.USERNAME = USER");
        // The clause and its bind value are added together, so valores holds just the names that
        // appear in the SQL. The same pairing is kept for the region and the client below.
        const QString equipe = equipeInformada(campo("CODIGO_EQUIPE_VENDA"));
        if (!equipe.isEmpty()) {
            sql += QStringLiteral(" AND EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA");
            valores.insert(QStringLiteral("CODIGO_EQUIPE_VENDA"), equipe);
        }
        sql += QStringLiteral("\n ORDER BY E.FANTASIA");
    } else {
        sql = QStringLiteral(
            "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\"\n"
            "  FROM NOVRA_FIN.REPRESENTANTE R\n"
            "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
            "  JOIN NOVRA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
            "  JOIN NOVRA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
            "  JOIN NOVRA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
            " WHERE 1 = 1");
        // Only the USER condition is dropped for those who may see all regions. The inner join to
        // REGIAO_USUARIO stays, so a region still needs at least one user linked to it, and
        // DISTINCT folds the extra rows that several users produce.
        if (visualizaTodasRegioes(lista()) == 0)
            sql += QStringLiteral(" AND RU.USUARIO = USER");
        // A region that is null or 0 counts as not chosen and leaves the search open to the other
        // regions.
        if (!campo("SEQUENCIAL_REGIAO_VENDA")->IsNull() && campo("SEQUENCIAL_REGIAO_VENDA")->AsFloat() != 0) {
            sql += QStringLiteral(" AND RV.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA");
            valores.insert(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), campo("SEQUENCIAL_REGIAO_VENDA")->Value());
        }
        // Once a client is entered, the list shrinks to agents linked to that client. A link
        // counts only while both its exclusion user and its exclusion date are null.
        if (preenchido(campo("CODIGO_ENTIDADE_CLIENTE")->AsString())) {
            sql += QStringLiteral(
                "\n   AND EXISTS (SELECT 1 FROM NOVRA_FIN.CLIENTE_REPRESENTANTE CR\n"
                "                 JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
                "                 JOIN NOVRA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
                "                WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND EC.CODIGO_ENTIDADE = :CODIGO_ENTIDADE_CLIENTE\n"
                "                  AND CR.USUARIO_EXCLUSAO IS NULL AND CR.DATA_EXCLUSAO IS NULL)");
            valores.insert(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"), campo("CODIGO_ENTIDADE_CLIENTE")->Value());
        }
        sql += QStringLiteral("\n ORDER BY E.FANTASIA");
    }
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(sql, valores, 1, 2, 3);
    // With no choice made the method leaves before Edit(), so a record that was only being viewed
    // does not enter edit state.
    if (escolha.isNull() || !escolha.isValid())
        return;
    // The record must be inserting or editing before the field is written, so one that is only
    // being viewed is put in edit state first.
    if (!inserindo() && !editando())
        MainTable->Edit();
    campo("CODIGO_ENTIDADE_REPRESENTANTE")->SetValue(escolha);
    // Setting the field from code does not fire the edit's exit, so it is called here to check the
    // agent and fill the dependent fields. If it aborts, the call to DBEdit4Exit below is not
    // reached.
    DBEdit1Exit(DBEdit1);
    // Under "R" with the client still blank, DBEdit4Exit is skipped. Under the team filter it runs
    // whether or not there is a client.
    if (!porRegiao || preenchido(campo("CODIGO_ENTIDADE_CLIENTE")->AsString()))
        DBEdit4Exit(DBEdit4);
}

// Works in three stages: check that the user may use this agent, reload Q_Entidade and the fields
// derived from it, then refuse an inactive agent. The order matters because a failed check aborts
// before anything derived has been replaced.
void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(QObject *)
{
    if (!MainTable)
        return;
    const QString texto = DBEdit1->Text().trimmed();
    const QVariant agente = campo("CODIGO_ENTIDADE_REPRESENTANTE")->Value();
    // Null and 0 both mean no agent. For example, 57 goes on to the check and the reload, while 0
    // skips both and has the derived fields cleared further down.
    const bool informado = !agente.isNull() && agente.toDouble() != 0;
    // The permission query runs only for a modified record and while sair is not set. Passing
    // through the field of an unchanged order therefore raises no warning, though the reload after
    // this block still takes place.
    if (informado && texto != QLatin1String("0") && DataSetModificado(MainTable) && !sair) {
        const double regiao = campo("SEQUENCIAL_REGIAO_VENDA")->AsFloat();
        const bool comRegiao = !campo("SEQUENCIAL_REGIAO_VENDA")->IsNull() && regiao != 0;
        if (vFiltro_digitacao_pedido == QLatin1String("R")) {
            const bool todas = visualizaTodasRegioes(lista()) != 0;
            QString sql = QStringLiteral(
                "SELECT /*PRG#270*/ R.CODIGO_REPRESENTANTE\n"
                "  FROM NOVRA_FIN.REPRESENTANTE R\n"
                "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                "  JOIN NOVRA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
                "  JOIN NOVRA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
                " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE_REPRESENTANTE");
            if (!todas)
                sql += QStringLiteral(" AND RU.USUARIO = USER");
            // The join makes the region of RU equal to that of RR, so this one condition demands
            // that the agent covers the header's region and that the region has a linked user, who
            // must be the current one unless todas is true.
            if (comRegiao)
                sql += QStringLiteral(" AND RU.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA");
            auto q = NovaConsulta(sql);
            q->ParamByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->SetValue(agente);
            if (comRegiao)
                q->ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->SetAsFloat(regiao);
            q->Open();
            if (q->IsEmpty()) {
                // With a region in the header the message speaks of that region and focus returns
                // to the agent. Without one, the message speaks of regions in general and focus is
                // not moved.
                if (comRegiao) {
                    aviso(todas ? QStringLiteral("Este representante não está relacionado com a região de venda ou \r"
                                                 "não há permissões na região de venda para o usuário ! ")
                                : QStringLiteral("Este representante não está relacionado com pelo a região de venda ou \r"
                                                 "não há permissões nas região de venda para o usuário ! "));
                    SetActiveControl(DBEdit1);
                } else {
                    aviso(QStringLiteral("Este representante não está relacionado com pelo menos uma região de venda ou \r"
                                         "não há permissões nas regiões de venda para o usuário ! "));
                }
                // Abort raises a silent exception, as in the VCL, so nothing below runs:
                // Q_Entidade, the derived fields and Agente_OK stay as they were.
                Abort();
            }
        } else if (vFiltro_digitacao_pedido == QLatin1String("E")) {
            const QString equipe = equipeInformada(campo("CODIGO_EQUIPE_VENDA"));
            auto q = NovaConsulta(QStringLiteral(
                                      "SELECT /*PRG#270*/ DISTINCT R.CODIGO_REPRESENTANTE, E.NOME RAZAO_SOCIAL, E.FANTASIA NOME_FANTASIA\n"
                                      "  FROM NOVRA_VEN.ENTIDADE E\n"
                                      "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
                                      "  JOIN NOVRA_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
                                      "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                                      "  JOIN NOVRA_VEN.EQUIPE_VENDA EQP ON EQP.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                                      " WHERE U.USERNAME = USER AND E.CODIGO_ENTIDADE = :codigo_entidade_representante")
                                  + (equipe.isEmpty() ? QString() : QStringLiteral(" AND EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA")));
            q->ParamByName(QStringLiteral("codigo_entidade_representante"))->SetValue(agente);
            // The team parameter exists only when its clause was appended above, so the value is
            // set under the same condition.
            if (!equipe.isEmpty())
                q->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->SetAsString(equipe);
            q->Open();
            if (q->IsEmpty()) {
                aviso(QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"));
                // While vRepresentanteDigitando is set, focus is left where it is, but the exit is
                // still aborted.
                if (!vRepresentanteDigitando)
                    SetActiveControl(DBEdit1);
                Abort();
            }
        }
    }

    const bool alteravel = inserindo() || editando();
    // The query is closed before its parameter changes. With no agent it stays closed, which makes
    // Agente_OK false at the end.
    Q_Entidade->Close();
    if (informado) {
        Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(agente);
        Q_Entidade->Open();
        // Outside insert and edit the exit only reloads the entity for display and writes no field
        // of the order.
        if (alteravel) {
            const QVariant id = Q_Entidade->IsEmpty() ? QVariant() : Q_Entidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
            auto representante = [&](const char *coluna) {
                return BuscaValor(QStringLiteral("NOVRA_FIN.REPRESENTANTE"), QString::fromLatin1(coluna), QStringLiteral("ID_ENTIDADE"), QString(), id);
            };
            // Writes a field only when its value or its null state differs, so leaving the edit
            // again with the same agent does not rewrite the order. The null test tells an empty
            // field from a value that compares equal to it.
            auto poe = [this](const char *f, const QVariant &v) {
                if (campo(f)->Value() != v || campo(f)->IsNull() != v.isNull())
                    campo(f)->SetValue(v);
            };
            // This must come before the team lookup below, which reads CODIGO_REPRESENTANTE back
            // from the record.
            poe("CODIGO_REPRESENTANTE", representante("CODIGO_REPRESENTANTE"));
            poe("NOME_FANTASIA_REPRESENTANTE",
                BuscaValor(QStringLiteral("NOVRA_VEN.ENTIDADE"), QStringLiteral("FANTASIA"), QStringLiteral("ID_ENTIDADE"), QString(), id));
            poe("FORMA_PEDIDO", representante("VENDA_PADRAO"));
            // Under the team filter, a blank team is filled with the one found for the agent. A
            // team already entered is kept, since the check above has used it.
            if (vFiltro_digitacao_pedido == QLatin1String("E") && campo("CODIGO_EQUIPE_VENDA")->AsString().trimmed().isEmpty()) {
                const QString equipe = buscaEquipeVendaUsuario(campo("CODIGO_REPRESENTANTE")->AsFloat());
                if (equipe.isEmpty())
                    campo("CODIGO_EQUIPE_VENDA")->Clear();
                else
                    campo("CODIGO_EQUIPE_VENDA")->SetAsString(equipe);
                // Called by hand, because the code was set without the user leaving the team's
                // edit; it turns the code into the team's id and description.
                dbEquipeVendaExit(dbEquipeVenda);
            }
        }
    } else if (alteravel) {
        // With the agent removed, the values that came from it must go too. Fields already null
        // are left untouched.
        for (const char *c : {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
            if (!campo(c)->IsNull())
                campo(c)->Clear();
    }
    Visualiza_Descontos();
    // Agente_OK says only that the entity was found. Whether it is active is a separate test,
    // where 0 means inactive, and it applies even when the record was not modified and the
    // permission check was skipped.
    Agente_OK = Q_Entidade->Active() && !Q_Entidade->IsEmpty();
    if (Agente_OK && EntidadeAtiva(Q_Entidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) == 0) {
        MessageBox(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), QStringLiteral("Erro"),
                   MB_OK | MB_ICONERROR);
        Abort();
    }
}

// Offers only the teams linked to the current user, the same restriction that dbEquipeVendaExit
// applies to a typed code, so a chosen team can be resolved there.
void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick(QObject *)
{
    if (!MainTable)
        return;
    SetActiveControl(dbEquipeVenda);
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG#270*/ EQP.CODIGO_EQUIPE_VENDA \"Código\", EQP.DESCRICAO \"Descrição\"\n"
                       "  FROM NOVRA_VEN.EQUIPE_VENDA EQP\n"
                       "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO EQP_U ON EQP_U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA\n"
                       " WHERE EQP_U.USERNAME = USER\n"
                       " ORDER BY EQP.DESCRICAO"),
        {}, 1, 2, 3);
    if (escolha.isNull() || !escolha.isValid())
        return;
    if (!inserindo() && !editando())
        MainTable->Edit();
    campo("CODIGO_EQUIPE_VENDA")->SetValue(escolha);
    dbEquipeVendaExit(dbEquipeVenda);
}

// Resolves the team code into id and description for the current user. With a null code or an
// unmodified record it returns early and leaves both as they are.
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(QObject *)
{
    if (!MainTable || campo("CODIGO_EQUIPE_VENDA")->IsNull() || !DataSetModificado(MainTable))
        return;
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#270*/ EQP.ID_EQUIPE_VENDA, EQP.DESCRICAO\n"
        "  FROM NOVRA_VEN.EQUIPE_VENDA EQP\n"
        "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO EQP_U ON EQP_U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA\n"
        " WHERE EQP_U.USERNAME = USER AND EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA"));
    q->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->SetValue(campo("CODIGO_EQUIPE_VENDA")->Value());
    q->Open();
    // A code that does not exist or is not linked to the user gives no row. Id and description
    // then become null, without a message, while the typed code remains.
    campo("ID_EQUIPE_VENDA")->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
    campo("DESCRICAO_EQUIPE_VENDA")->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

// Runs after each opening of Q_Cliente, including reloads of the same client. The section panel
// and the price table lock change only while the order is being entered or edited; the purchase
// order flag is refreshed in any state.
void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen(TDataSet *d)
{
    if (inserindo() || editando()) {
        const bool secoes = !d->IsEmpty() && d->FieldByName(QStringLiteral("TEM_SECAO"))->AsInteger() > 0;
        Panel_Secao->setVisible(secoes);
        // A client with sections takes its price table from the section chosen; the credit
        // reloads read the same client again and leave the table step's lock alone.
        const QVariant cliente = d->IsEmpty() ? QVariant() : d->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
        // The lock is decided once per client and only while inserting. For example, client 10
        // with sections disables the table edit and its button; reading 10 again changes nothing;
        // switching to client 20 without sections enables them again.
        if (inserindo() && cliente != clienteTravaTabela) {
            clienteTravaTabela = cliente;
            DBEdit5->setEnabled(!secoes);
            b_tabela_preco->setEnabled(!secoes);
            SetColor(DBEdit5, secoes ? clr::clMenu : clr::clWindow);
        }
    }
    // An empty result resets the flag to 0, so the requirement of the previous client does not
    // carry over.
    vExigeInfPedidoCompraXML = d->IsEmpty() ? 0 : d->FieldByName(QStringLiteral("EXIGE_INF_PEDIDO_COMPRA_XML"))->AsInteger();
}
