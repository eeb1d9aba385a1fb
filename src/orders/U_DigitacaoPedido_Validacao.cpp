// The checks every save of an order header passes, in order; the first refusal shows its message
// and stops the save (the detail's save then rolls back what the checks wrote), and several
// steps derive header columns on the way.
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

namespace {

// Picks the title and icon that recusa() puts on its box and nothing more: a warning, an error and
// an information all end in the same Abort(), so choosing another value changes what the user
// sees, not whether the save goes on.
enum class Tipo { Aviso, Erro, Informacao };

// Shows the box and then raises through Abort(), so control leaves the calling handler at this
// point. Callers rely on that: there is no return after a call, and whatever must happen besides
// the message (focus, enabling a field, setting a flag) has to be done before it, or the caller
// has to show its own box and call Abort() itself.
[[noreturn]] void recusa(Tipo tipo, const QString &texto)
{
    switch (tipo) {
    case Tipo::Aviso:
        MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        break;
    case Tipo::Erro:
        MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        break;
    case Tipo::Informacao:
        MessageBox(texto, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        break;
    }
    Abort();
}

// Same ending as recusa(), for the refusals whose title is not one of the three fixed ones: the
// form's caption in step 3 and the ".:: Advertência ::." title of the limit checks. The icon is a
// warning in both cases.
[[noreturn]] void recusaCaixa(const QString &titulo, const QString &texto)
{
    MessageBox(texto, titulo, MB_OK | MB_ICONWARNING);
    Abort();
}

// Accepts null and does nothing for a widget that is disabled or not visible, so a refusal can ask
// for focus without knowing the state of the screen. A field that should receive the focus must
// therefore be enabled before the call, as steps 20 and 41 do.
void foca(QWidget *w)
{
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

// A query over the header's values: the binds it names among those given.
std::unique_ptr<TQuery> abre(const QString &sql, const QVariantMap &binds)
{
    // The caller owns the returned query, already open on its result, and it closes with the
    // unique_ptr. Callers that read fields keep it in a local variable for as long as they read.
    auto q = NovaConsulta(sql);
    // FindParam gives null for a name the SQL does not use, and that entry is passed over. This
    // lets one map serve several statements: regiaoUsuario carries REGIAO and USUARIO, yet also
    // feeds sqlRegiao, which names just REGIAO. The other direction is not checked here, so a bind
    // added to a statement needs its entry in the map too.
    for (auto it = binds.begin(); it != binds.end(); ++it)
        if (TParam *p = q->Params.FindParam(it.key()))
            p->SetValue(it.value());
    q->Open();
    return q;
}

// Asks whether there is at least one row; the selected columns do not matter, which is why most
// statements passed here select 1. The query lives until the end of the expression and is then
// released.
bool existe(const QString &sql, const QVariantMap &binds) { return !abre(sql, binds)->IsEmpty(); }

}  // namespace

// Runs before the dataset posts. Returning normally lets the post go ahead; a refusal leaves by
// the exception of Abort(). The order of the steps matters because later ones read columns that
// earlier ones fill: the region of step 6 feeds 8, 21 and 39, the price table key of 13 feeds 14
// and 15, and the payment condition key of 16 feeds 17 to 20 and 37. Moving a check above its
// source makes it judge the value left from before.
void TF_DigitacaoPedido::MainTableBeforePost(TDataSet *ds)
{
    // With either flag set this way the post goes through with no check at all, and also without
    // the derived columns: freight type, table key, condition key and the rest keep what the
    // dataset already holds.
    if (vSelecao || !validarGravacaoPedido)
        return;
    // May be null, so each use below is guarded. Without the detail, the steps that depend on its
    // panels, limits or flags are skipped, while those that rest on the database alone still run.
    TF_DigitacaoPedidoDetalhe *d = F_DigitacaoPedidoDetalhe;
    // Finds the field by its column name at each call, and v() reads it at that moment. Values are
    // therefore current when a bind map is built, but the map then holds copies: setting a column
    // afterwards does not change a map made earlier.
    auto f = [ds](const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); };
    auto v = [&](const char *nome) { return f(nome)->Value(); };
    // Both can be false when the dataset is in neither state; the checks with no state condition
    // run all the same.
    const bool insere = ds->State() == TDataSetState::dsInsert;
    const bool edita = ds->State() == TDataSetState::dsEdit;
    // False on an insert, whatever the values are. Steps that must also cover a new order write
    // "insere || mudou(...)"; steps 3, 24 and 32 use the test without insere because they compare
    // with an order that is already stored.
    auto mudou = [&](const char *nome) { return edita && f(nome)->Value() != f(nome)->OldValue(); };
    // The company chosen in the list, which is kept apart from the order's own CODIGO_EMPRESA. The
    // parameters, the decentralized price table and the SEFAZ query go by this one; the payment
    // condition, the category and the discount agreement go by the order's column.
    const QVariant empresaLista = EmpresaSelecionada();
    // Two values matter below: "R" turns on the region checks of steps 8 and 21, and "E" the sales
    // team checks of steps 9 and 36. With anything but "E" the order's team key is cleared.
    const QString modo = vFiltro_digitacao_pedido;
    // The sales parameters of the list's company.
    auto parametro = [&](const char *nome) {
        // Each call is a lookup of its own. Callers turn the result to an integer, so a null
        // parameter counts as 0, and 0 is a real choice in some steps: it makes step 20 run and
        // makes step 22 filter by agent.
        return BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QString::fromLatin1(nome), QStringLiteral("CODIGO_EMPRESA"), QString(), empresaLista);
    };
    const QVariant usuario = UsuarioBanco();

    // 1. The category is active.
    if (insere || mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        // Asked just for a new order or a changed category. An order stored while its category was
        // active can still be edited after that category is switched off, as long as the category
        // stays the same.
        if (!CategoriaPedidoAtiva(f("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat())) {
            if (d)
                foca(d->DBEdit3);
            Abort();
        }
    }

    // 2. Freight type.
    const int modalidade = f("CODIGO_MODALIDADE_FRETE")->AsInteger();
    // Derived at each checked save, so a value typed in TIPO_FRETE does not survive. Modality 2
    // gives "F"; modality 0, 3 or 9 gives "C". The same modality is used again in step 44, where
    // charging freight to the client is accepted for 0 and 3, both of which are "C" here.
    f("TIPO_FRETE")->SetAsString(modalidade == 1 || modalidade == 2 || modalidade == 4 ? QStringLiteral("F") : QStringLiteral("C"));

    // 3. The items' tax groups for a new category.
    if (edita && !f("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull() && mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        // Lists the order's items, with TEM counting the rules of the product's tax group for the
        // new category and the region of the client's state. The LEFT JOINs keep items whose
        // product has no group or whose client has no known state: the comparison with null
        // matches nothing, TEM is 0, and the item is reported rather than dropped from the list.
        // An order without items gives no rows and passes.
        auto q = abre(QStringLiteral("SELECT /*PRG# 0263*/ PR.CODIGO_PRODUTO, PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, G.CODIGO_GRUPO_ICMS,\n"
                                     "       (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_GRUPO_ICMS IG WHERE IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
                                     "           AND IG.DESTINO = E.CODIGO_REGIAO_UF AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA) TEM,\n"
                                     "       E.CODIGO_REGIAO_UF\n"
                                     "  FROM NOVRA_VEN.ITEM_PEDIDO I\n"
                                     "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                     "  LEFT JOIN NOVRA_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
                                     "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :CLIENTE\n"
                                     "  LEFT JOIN NOVRA_MAT.ESTADO E ON E.UF = C.UF\n"
                                     " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
                      {{QStringLiteral("CATEGORIA"), v("SEQUENCIAL_CATEGORIA_PEDIDO")}, {QStringLiteral("CLIENTE"), v("CODIGO_CLIENTE")},
                       {QStringLiteral("PEDIDO"), v("SEQUENCIAL_PEDIDO")}});
        // The products are gathered first and refused together, so the user gets the whole list in
        // one message instead of one product per attempt.
        QStringList faltam;
        QString grupo, destino;
        for (q->First(); !q->Eof(); q->Next()) {
            grupo = q->FieldByName(QStringLiteral("CODIGO_GRUPO_ICMS"))->AsString();
            destino = q->FieldByName(QStringLiteral("CODIGO_REGIAO_UF"))->AsString();
            // One missing product gives one entry, its code plus at most the first 20 characters
            // of its description, which keeps each line of the box short.
            if (q->FieldByName(QStringLiteral("TEM"))->AsInteger() == 0)
                faltam << q->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString() + QLatin1Char(' ') + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString().left(20);
        }
        if (!faltam.isEmpty())
            recusaCaixa(Caption(), QStringLiteral("Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria ") +
                                       f("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString() + QStringLiteral(" e destino ") + destino + QStringLiteral("\rGrupo ICMS: ") + grupo +
                                       QStringLiteral("\rProdutos: \r") + faltam.join(QLatin1Char('\r')));
    }

    // 4-5. The client's addresses.
    if (!f("CODIGO_CLIENTE")->IsNull()) {
        // Checks one address as a chain: postal code, then the city of that code, then the city's
        // IBGE code. Each test makes sense only once the previous one has passed, so the order
        // decides which registration the user is sent to. The two texts that depend on whose
        // address it is come as arguments; the third is the same for both.
        auto cidade = [&](const QString &sql, const QString &semCep, const QString &semCidade) {
            auto q = abre(sql, {{QStringLiteral("CLIENTE"), v("CODIGO_CLIENTE")}});
            // No row means the client or its entity was not found, and this check then has nothing
            // to refuse.
            if (q->IsEmpty())
                return;
            if (q->FieldByName(QStringLiteral("CEP"))->IsNull())
                recusa(Tipo::Aviso, semCep);
            if (q->FieldByName(QStringLiteral("ID_CIDADE"))->IsNull())
                recusa(Tipo::Aviso, semCidade + q->FieldByName(QStringLiteral("CEP"))->AsString());
            if (q->FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->IsNull())
                recusa(Tipo::Aviso, QStringLiteral("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: ") +
                                        q->FieldByName(QStringLiteral("ID_CIDADE"))->AsString() + QStringLiteral(" - ") + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        };
        // Placed between the FROM part and the WHERE part of both statements. It refers to the
        // address table as X, so each statement must use that alias, and the line ends must stay
        // or the pieces run together. They are LEFT JOINs so that a missing code or city comes
        // back as null in a row, which lets the three messages be told apart.
        const QString joins = QStringLiteral("  LEFT JOIN NOVRA_FIN.CEP CP ON CP.CEP = X.CEP\n"
                                             "  LEFT JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE\n");
        // First the address of the entity behind the client, where X is ENTIDADE reached through
        // the client's ID_ENTIDADE.
        cidade(QStringLiteral("SELECT /*PRG# 0263*/ X.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE\n"
                              "  FROM NOVRA_VEN.ENTIDADE X JOIN NOVRA_FIN.CLIENTE CL ON CL.ID_ENTIDADE = X.ID_ENTIDADE\n") +
                   joins + QStringLiteral(" WHERE CL.CODIGO_CLIENTE = :CLIENTE"),
               QStringLiteral("Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"),
               QStringLiteral("Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: "));
        // Then the client's own address, where X is CLIENTE itself. Both must be complete: a good
        // entity address does not make up for a client without a postal code.
        cidade(QStringLiteral("SELECT /*PRG# 0263*/ X.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE FROM NOVRA_FIN.CLIENTE X\n") + joins +
                   QStringLiteral(" WHERE X.CODIGO_CLIENTE = :CLIENTE"),
               QStringLiteral("Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!"),
               QStringLiteral("Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: "));
    }

    // 6. Sales region.
    if (f("SEQUENCIAL_REGIAO_VENDA")->IsNull() || f("SEQUENCIAL_REGIAO_VENDA")->AsFloat() == 0) {
        // A region already on the order is kept; the client's region is taken when the column is
        // null or 0. This must stay above steps 8, 21 and 39, which check or use the region it
        // stores.
        const QVariant regiao = BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("CODIGO_CLIENTE"), QString(), v("CODIGO_CLIENTE"));
        if (regiao.isNull())
            recusa(Tipo::Informacao, QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma região \r na "
                                                    "tela de seleção de pedidos."));
        f("SEQUENCIAL_REGIAO_VENDA")->SetValue(regiao);
    }

    // 7. Reserved invoice number.
    if (d && d->pnlNumeroReservado->isVisibleTo(d)) {
        // A number above 0 needs a series, and a series made of spaces counts as empty. The panel
        // is tested with isVisibleTo(d), which asks whether it would show inside the detail, so
        // the answer does not depend on the detail window itself being on screen.
        if (f("NUMERO_RESERVADO_NOTA")->AsFloat() > 0 && f("SERIE_RESERVADO_NOTA")->AsString().trimmed().isEmpty())
            recusa(Tipo::Aviso, QStringLiteral("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!"));
        // Called after the number and series have been checked as a pair, and on each checked save
        // while the panel shows, also when no number was given.
        geraRegistroNumeroReservado();
    }

    // Read once and used in steps 8 and 21. A null result becomes 0, which is the stricter side:
    // the user then needs a row of their own for the region.
    const int visualizarPedidos = BuscaValor(QStringLiteral("NOVRA_RH.FUNCIONARIO"), QStringLiteral("VISUALIZAR_PEDIDOS"), QStringLiteral("USERNAME"), QString(), usuario).toInt();
    // Built after step 6, so REGIAO already carries the region taken from the client when the
    // order had none.
    const QVariantMap regiaoUsuario{{QStringLiteral("REGIAO"), v("SEQUENCIAL_REGIAO_VENDA")}, {QStringLiteral("USUARIO"), usuario}};
    const QString sqlRegiao = QStringLiteral("SELECT 1 FROM NOVRA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO");
    // Both sides are trimmed, so padding in the stored name or in the bound one does not hide a
    // match. Step 21 uses the same statement with its own map.
    const QString sqlRegiaoUsuario = QStringLiteral("SELECT 1 FROM NOVRA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO AND TRIM(USUARIO) = TRIM(:USUARIO)");

    // 8. Region rights.
    if (modo == QLatin1String("R")) {
        // The region must exist in both cases; a user whose flag is 0 must also be linked to it.
        // With region 12 existing and no REGIAO_USUARIO row for the user, flag 0 is refused here
        // and flag 1 passes, though step 21 looks at the link again.
        const bool ok = visualizarPedidos != 0 ? existe(sqlRegiao, regiaoUsuario) : existe(sqlRegiao, regiaoUsuario) && existe(sqlRegiaoUsuario, regiaoUsuario);
        if (!ok)
            recusa(Tipo::Erro, QStringLiteral("Região de Venda não permitida para o usuário! "));
    }

    // 9. Sales team.
    if (modo != QLatin1String("E")) {
        // Outside team mode the order must not stay tied to a team, so a key stored earlier is
        // removed. The typed code and its description are not touched here.
        f("ID_EQUIPE_VENDA")->Clear();
    } else {
        if (f("CODIGO_EQUIPE_VENDA")->AsString().trimmed().isEmpty())
            recusa(Tipo::Informacao, QStringLiteral("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."));
        // Finds the team by its typed code and requires the user to be linked to it. USER is
        // Oracle's name for the session's user, so no bind is needed. A team that does not exist
        // and a team the user is not linked to both give an empty result, which is why the message
        // below names the two causes.
        auto equipe = abre(QStringLiteral("SELECT /*PRG# 0263*/ E.ID_EQUIPE_VENDA, E.DESCRICAO FROM NOVRA_VEN.EQUIPE_VENDA E\n"
                                          "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA\n"
                                          " WHERE E.CODIGO_EQUIPE_VENDA = :EQUIPE AND U.USERNAME = USER"),
                           {{QStringLiteral("EQUIPE"), v("CODIGO_EQUIPE_VENDA")}});
        if (equipe->IsEmpty()) {
            // Shows its own box instead of calling recusa(), because the focus goes to the team
            // field after the box is closed and before Abort() ends the handler.
            MessageBox(QStringLiteral("O usuário \"") + usuario.toString() + QStringLiteral("\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada ou "
                                                                                     "a equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!"),
                       QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
            if (d)
                foca(d->dbEquipeVenda);
            Abort();
        }
        // Fields are read by position: 0 is the key and 1 the description, in the order of the
        // SELECT above. Adding a column in front of them would store the wrong values.
        f("ID_EQUIPE_VENDA")->SetValue(equipe->Fields(0)->Value());
        f("DESCRICAO_EQUIPE_VENDA")->SetValue(equipe->Fields(1)->Value());
        // The agent is matched by entity code, through member, representative and entity, since
        // CODIGO_ENTIDADE_REPRESENTANTE holds the entity's code and not the representative's. The
        // team is limited again to those of the session's user.
        const bool membro = existe(QStringLiteral("SELECT /*PRG# 0263*/ 1 FROM NOVRA_VEN.EQUIPE_VENDA_MEMBRO M\n"
                                                  "  JOIN NOVRA_VEN.EQUIPE_VENDA E ON E.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                                                  "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = USER\n"
                                                  "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = M.CODIGO_REPRESENTANTE\n"
                                                  "  JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                                  " WHERE EN.CODIGO_ENTIDADE = :AGENTE AND E.CODIGO_EQUIPE_VENDA = :EQUIPE"),
                                   {{QStringLiteral("AGENTE"), v("CODIGO_ENTIDADE_REPRESENTANTE")}, {QStringLiteral("EQUIPE"), v("CODIGO_EQUIPE_VENDA")}});
        if (!membro) {
            MessageBox(QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"), QStringLiteral("Atenção"),
                       MB_OK | MB_ICONWARNING);
            if (d) {
                // When the agent's field cannot take the focus, the page control gets it instead,
                // so the focus still lands on the detail.
                if (d->DBEdit1->isEnabled() && d->DBEdit1->isVisible())
                    d->DBEdit1->setFocus();
                else
                    foca(d->PageControl1);
            }
            Abort();
        }
    }

    // 10.
    codigo_agente = f("CODIGO_REPRESENTANTE")->AsFloat();
    // Serves step 12. This AGENTE is the representative's code; the maps of steps 9 and 21 use the
    // same bind name for an entity code, so the maps are not interchangeable.
    const QVariantMap clienteAgente{{QStringLiteral("CLIENTE"), v("CODIGO_CLIENTE")}, {QStringLiteral("AGENTE"), v("CODIGO_REPRESENTANTE")}};

    // 11. Blocked client (card orders are not asked).
    if (f("TIPO_ESPECIE_COBRANCA")->AsString() != QLatin1String("CT")) {
        // The most recent entry decides, with the higher ID winning among entries of the same
        // date. With "B" on the 3rd and another type on the 5th, the client is not blocked; in the
        // opposite order it is. A client with no history passes.
        auto q = abre(QStringLiteral("SELECT /*PRG# 0263*/ TIPO FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE\n"
                                     " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC"),
                      {{QStringLiteral("CLIENTE"), v("CODIGO_CLIENTE")}});
        if (!q->IsEmpty() && q->Fields(0)->AsString() == QLatin1String("B"))
            recusa(Tipo::Erro, QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"));
    }

    // 12. The agent's client.
    if (!existe(QStringLiteral("SELECT 1 FROM NOVRA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :CLIENTE AND CODIGO_REPRESENTANTE = :AGENTE AND DATA_EXCLUSAO IS NULL"),
                clienteAgente))
        recusa(Tipo::Erro, QStringLiteral("Esse Cliente não é deste Representante!"));

    // 13-14. The price table's key and its latest occurrence.
    {
        // When the parameter is 1, a table number is looked up within the list's company;
        // otherwise the number alone identifies the table. The company condition and its bind are
        // added together below.
        const bool descentralizada = parametro("TABELA_PRECO_DESCENTRALIZADA").toInt() == 1;
        // If several tables carry the number, the lowest key is taken: with keys 41 and 87 for the
        // same number, 41 is stored. The ORDER BY is what makes this choice stable between saves.
        auto q = abre(QStringLiteral("SELECT /*PRG# 0263*/ SEQUENCIAL_TABELA_PRECO FROM NOVRA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO") +
                          (descentralizada ? QStringLiteral(" AND CODIGO_EMPRESA = :EMPRESA") : QString()) + QStringLiteral(" ORDER BY SEQUENCIAL_TABELA_PRECO"),
                      descentralizada ? QVariantMap{{QStringLiteral("NUMERO"), v("NUMERO_TABELA")}, {QStringLiteral("EMPRESA"), empresaLista}}
                                      : QVariantMap{{QStringLiteral("NUMERO"), v("NUMERO_TABELA")}});
        // An unknown number is not refused at this line; it stores 0, and that 0 is what steps 14
        // and 15 look up.
        f("SEQUENCIAL_TABELA_PRECO")->SetAsFloat(q->IsEmpty() ? 0 : q->Fields(0)->AsFloat());
        // Has to come after the key is stored, because v() reads the column just set. As with the
        // client's history, the newest occurrence alone counts, so an older "B" followed by
        // another situation no longer stops the order.
        auto o = abre(QStringLiteral("SELECT SITUACAO FROM NOVRA_VEN.OCORRENCIA_TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T ORDER BY DATA DESC"),
                      {{QStringLiteral("T"), v("SEQUENCIAL_TABELA_PRECO")}});
        if (!o->IsEmpty() && o->Fields(0)->AsString() == QLatin1String("B"))
            recusa(Tipo::Erro, QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
    }

    // 15. The agent's (or the client's) table.
    if (d && d->b_tabela_preco->isEnabled() && (insere || edita)) {
        // This check applies while the detail's price table button is enabled. One link is enough,
        // either of the table to the agent or of the table to the client; UNION ALL fits because
        // duplicates make no difference to an existence test.
        const QVariantMap b{{QStringLiteral("T"), v("SEQUENCIAL_TABELA_PRECO")}, {QStringLiteral("AGENTE"), v("CODIGO_REPRESENTANTE")}, {QStringLiteral("CLIENTE"), v("CODIGO_CLIENTE")}};
        if (!existe(QStringLiteral("SELECT 1 FROM NOVRA_VEN.TABELA_PRECO_REPRESENTANTE WHERE SEQUENCIAL_TABELA_PRECO = :T AND CODIGO_REPRESENTANTE = :AGENTE\n"
                                   "UNION ALL SELECT 1 FROM NOVRA_FIN.CLIENTE_TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T AND CODIGO_CLIENTE = :CLIENTE"),
                    b))
            recusa(Tipo::Aviso, QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"));
    }

    // 16-19. The payment condition.
    f("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                                            QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), v("CODIGO_CONDICAO_PAGAMENTO")));
    // Built after the condition's key has been looked up from its code, and shared by steps 17 and
    // 18. Building it earlier would copy the key of the previous condition.
    const QVariantMap condicao{{QStringLiteral("CONDICAO"), v("SEQUENCIAL_CONDICAO_PAGAMENTO")}, {QStringLiteral("CLIENTE"), v("CODIGO_CLIENTE")},
                               {QStringLiteral("EMPRESA"), v("CODIGO_EMPRESA")}};
    // The condition is authorized through the client's situation, not through the client directly.
    // A row without a company holds for any company; a row with one holds for the order's company
    // alone. The condition must also have at least one instalment.
    if (!existe(QStringLiteral("SELECT /*PRG# 0263*/ 1 FROM NOVRA_FIN.CONDICAO_SITUACAO S JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_SITUACAO = S.CODIGO_SITUACAO\n"
                               " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND C.CODIGO_CLIENTE = :CLIENTE\n"
                               "   AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = :EMPRESA)\n"
                               "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.PARCELA_CONDICAO P WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO)"),
                condicao))
        recusa(Tipo::Erro, QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"));
    if (!existe(QStringLiteral("SELECT 1 FROM NOVRA_VEN.PARCELA_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"), condicao))
        recusa(Tipo::Erro, QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"));
    {
        // The SQL text comes from a builder that takes the expression to compare with, here the
        // bind name itself, so the parameter set below must keep the name CONDICAO. The table is
        // identified by its number, not by the key derived in step 13.
        auto q = NovaConsulta(pedido_detalhe_sql::TabelaAceitaCondicao(QStringLiteral(":CONDICAO")));
        q->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetValue(v("NUMERO_TABELA"));
        q->ParamByName(QStringLiteral("CONDICAO"))->SetValue(v("SEQUENCIAL_CONDICAO_PAGAMENTO"));
        q->Open();
        if (q->IsEmpty())
            recusa(Tipo::Aviso, QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"));
    }

    // 20. The charge species.
    if (parametro("BUSCA_ESPECIE_COBRANCA_VENDA").toInt() == 0) {
        // This step runs when the parameter is 0 or null. One map serves both branches: the client
        // branch does not name AGENTE, the representative branch does not name CLIENTE, and abre()
        // passes over the unused entry.
        const QVariantMap b{{QStringLiteral("ESPECIE"), v("ID_ESPECIE_COBRANCA")}, {QStringLiteral("CLIENTE"), v("CODIGO_CLIENTE")},
                            {QStringLiteral("AGENTE"), v("CODIGO_REPRESENTANTE")}, {QStringLiteral("CONDICAO"), v("SEQUENCIAL_CONDICAO_PAGAMENTO")}};
        // Appended to either statement, so being listed for the client or agent is not enough: the
        // package function must also accept the species together with the payment condition. It
        // begins with AND and so needs a statement that already has a WHERE.
        const QString permitida = QStringLiteral(" AND NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(:ESPECIE, :CONDICAO) = 1");
        // The detail's flag decides whose list counts. With it set, the client's species are
        // searched; without it, or with no detail, the representative's are.
        if (d && d->especie_pagamento_cliente) {
            if (!existe(QStringLiteral("SELECT 1 FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND CODIGO_CLIENTE = :CLIENTE") + permitida, b)) {
                MessageBox(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de Pagamento!"), QStringLiteral("Erro"),
                           MB_OK | MB_ICONERROR);
                // The field may be disabled at this moment and foca() passes over disabled
                // widgets, so it is enabled and painted white first. The user can then correct the
                // species right after the refusal.
                d->DBEdit11->setEnabled(true);
                SetColor(d->DBEdit11, clr::clWhite);
                foca(d->DBEdit11);
                Abort();
            }
        } else if (!existe(QStringLiteral("SELECT 1 FROM NOVRA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND CODIGO_REPRESENTANTE = :AGENTE") + permitida,
                           b)) {
            recusa(Tipo::Erro, QStringLiteral("Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!"));
        }
    }

    // 21. Region mode: species, agent and user of the region.
    if (modo == QLatin1String("R")) {
        // AGENTE is the entity code here, because the agent query below compares it with
        // E.CODIGO_ENTIDADE. Binding the representative's code would look for a different number.
        const QVariantMap b{{QStringLiteral("REGIAO"), v("SEQUENCIAL_REGIAO_VENDA")}, {QStringLiteral("ESPECIE"), v("ID_ESPECIE_COBRANCA")},
                            {QStringLiteral("AGENTE"), v("CODIGO_ENTIDADE_REPRESENTANTE")}, {QStringLiteral("USUARIO"), usuario}};
        // A region with no species listed accepts any; once it lists at least one, the order's
        // species must be among them. A region listing 3 and 7 refuses species 5, while a region
        // with an empty list lets it pass.
        if (existe(QStringLiteral("SELECT 1 FROM NOVRA_FIN.REGIAO_ESPECIE_COBRANCA WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO"), b) &&
            !existe(QStringLiteral("SELECT 1 FROM NOVRA_FIN.REGIAO_ESPECIE_COBRANCA WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO AND ID_ESPECIE_COBRANCA = :ESPECIE"), b))
            recusa(Tipo::Erro, QStringLiteral("Espécie de Cobrança não permitida para esta Região de Venda! "));
        // Reaches the region's representatives through their entity, since the order's agent is
        // given by entity code in this step.
        const bool agenteRegiao = existe(QStringLiteral("SELECT 1 FROM NOVRA_FIN.REGIAO_REPRESENTANTE RR JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = RR.CODIGO_REPRESENTANTE\n"
                                                        "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                                        " WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND E.CODIGO_ENTIDADE = :AGENTE"),
                                         b);
        const bool usuarioRegiao = existe(sqlRegiaoUsuario, b);
        // A user who may view the orders gets the two refusals separately, and the link to the
        // region can be waived by a nonzero VISUALIZAR_REGIOES. For example, with
        // VISUALIZAR_PEDIDOS 1, VISUALIZAR_REGIOES 0 and no link, step 8 passes but this one
        // refuses.
        if (visualizarPedidos != 0) {
            if (!agenteRegiao)
                recusa(Tipo::Informacao, QStringLiteral("Este agente não é permitido para a região do cliente!"));
            if (BuscaValor(QStringLiteral("NOVRA_RH.FUNCIONARIO"), QStringLiteral("VISUALIZAR_REGIOES"), QStringLiteral("USERNAME"), QString(), usuario).toInt() == 0 &&
                !usuarioRegiao)
                recusa(Tipo::Informacao, QStringLiteral("Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar todas as regiões de venda"));
        } else if (!agenteRegiao || !usuarioRegiao) {
            // With VISUALIZAR_PEDIDOS at 0, both the agent and the user must belong to the region,
            // and VISUALIZAR_REGIOES is not consulted. One message covers either cause.
            recusa(Tipo::Informacao, QStringLiteral("Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! "));
        }
    }

    // 22. The category for the agent or the client, and for the company.
    bool retornoTerceiro = false;
    {
        // Says whose list the category must be on: 0 the agent's, 1 the client's, 2 or 3 either of
        // them. Any other value leaves the category unchecked here, its company included.
        const int filtro = parametro("FILTRO_CATEGORIA_PEDIDO").toInt();
        const QVariantMap b{{QStringLiteral("CATEGORIA"), v("SEQUENCIAL_CATEGORIA_PEDIDO")}, {QStringLiteral("AGENTE"), v("CODIGO_REPRESENTANTE")},
                            {QStringLiteral("CLIENTE"), v("CODIGO_CLIENTE")}, {QStringLiteral("EMPRESA"), v("CODIGO_EMPRESA")}};
        // One row per category, read by position below: 0 is the company restriction flag, 1 the
        // third-party return flag, then the numbers of links to the company, the agent and the
        // client. The tests that follow depend on this column order.
        auto cat = abre(QStringLiteral("SELECT NVL(C.PERMISSAO_EMPRESA, 0), NVL(C.RETORNO_BENEF_TERCEIRO, 0),\n"
                                       "  (SELECT COUNT(*) FROM NOVRA_VEN.CATEGORIA_PEDIDO_EMPRESA E WHERE E.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND E.CODIGO_EMPRESA = :EMPRESA),\n"
                                       "  (SELECT COUNT(*) FROM NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE R WHERE R.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND R.CODIGO_REPRESENTANTE = :AGENTE),\n"
                                       "  (SELECT COUNT(*) FROM NOVRA_VEN.CATEGORIA_PEDIDO_CLIENTE L WHERE L.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND L.CODIGO_CLIENTE = :CLIENTE)\n"
                                       "  FROM NOVRA_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                        b);
        // A category with flag 0 is open to all companies; otherwise it needs a link to the
        // order's company. With flag 1 and no company link, the order is refused under filters 0
        // to 3 even if the agent is linked. A category that is not found makes this and the flags
        // below false, so those filters refuse it as well.
        const bool empresaOk = !cat->IsEmpty() && (cat->Fields(0)->AsInteger() == 0 || cat->Fields(2)->AsInteger() > 0);
        const bool agente = !cat->IsEmpty() && cat->Fields(3)->AsInteger() > 0;
        const bool cliente = !cat->IsEmpty() && cat->Fields(4)->AsInteger() > 0;
        // Declared outside the block because step 23 needs it to decide whether the third party
        // must have a warehouse.
        retornoTerceiro = !cat->IsEmpty() && cat->Fields(1)->AsInteger() == 1;
        if (filtro == 0 && !(empresaOk && agente))
            recusa(Tipo::Informacao, QStringLiteral("Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"));
        if (filtro == 1 && !(empresaOk && cliente))
            recusa(Tipo::Informacao, QStringLiteral("Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!"));
        // Either link will do for 2 and 3, but the company condition still stands beside it: links
        // to both agent and client do not replace a missing company link.
        if ((filtro == 2 || filtro == 3) && !(empresaOk && (agente || cliente)))
            recusa(Tipo::Informacao, QStringLiteral("Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!"));
    }

    // 23. The client by its entity, and a third party's warehouse.
    if (!existe(QStringLiteral("SELECT 1 FROM NOVRA_FIN.CLIENTE C JOIN NOVRA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                               "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                               " WHERE E.CODIGO_ENTIDADE = :ENTIDADE AND CR.CODIGO_REPRESENTANTE = :AGENTE AND CR.DATA_EXCLUSAO IS NULL"),
                {{QStringLiteral("ENTIDADE"), v("CODIGO_ENTIDADE_CLIENTE")}, {QStringLiteral("AGENTE"), v("CODIGO_REPRESENTANTE")}}))
        recusa(Tipo::Informacao, QStringLiteral("Este Cliente não pertence ao Agente informado! "));
    if (retornoTerceiro) {
        // The warehouses related to the client's entity are counted in a subselect, so the
        // entity's row, and with it the name for the message, comes back even when the count is 0.
        // An entity that is not found is not refused here.
        auto q = abre(QStringLiteral("SELECT E.ID_ENTIDADE, E.NOME, (SELECT COUNT(*) FROM NOVRA_MAT.V_ALMOXARIFADO A WHERE A.ID_ENTIDADE_RELACIONADA = E.ID_ENTIDADE)\n"
                                     "  FROM NOVRA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :ENTIDADE"),
                      {{QStringLiteral("ENTIDADE"), v("CODIGO_ENTIDADE_CLIENTE")}});
        if (!q->IsEmpty() && q->Fields(2)->AsInteger() == 0)
            recusa(Tipo::Erro, QStringLiteral("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro ") + f("CODIGO_ENTIDADE_CLIENTE")->AsString() +
                                   QStringLiteral(" - ") + q->Fields(1)->AsString());
    }

    // 24. A shipped order keeps its kind of category.
    const QString situacaoPed = f("SITUACAO_PED")->AsString();
    // Applies to a stored order in one of these two situations, and only when the category itself
    // changes; other edits of a shipped order are not held by this step.
    if (edita && (situacaoPed == QLatin1String("Expedido") || situacaoPed == QStringLiteral("Em Expedição")) && mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        // Reads the entry consistency flag of a category; a null result counts as 0.
        auto gera = [](const QVariant &c) {
            return BuscaValor(QStringLiteral("NOVRA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("GERA_CONSISTENCIA_ENTRADA"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                              QString(), c)
                .toInt();
        };
        // The old and the new category are compared by this flag, not by their keys. Going from a
        // category with 0 to another with 0 is allowed, from 1 to 0 or from 0 to 1 is refused. The
        // old value must come from the dataset before the post replaces it.
        const QVariant antiga = f("SEQUENCIAL_CATEGORIA_PEDIDO")->OldValue();
        if (gera(antiga) != gera(v("SEQUENCIAL_CATEGORIA_PEDIDO")))
            recusa(Tipo::Informacao,
                   QStringLiteral("Não é permitido alterar a Categoria Pedido ") + antiga.toString() + QStringLiteral(" para categoria ") + f("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString() +
                       QStringLiteral(", pois divergem no parâmetro Gera Consistência Entrada.\rInforme uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a "
                                      "categoria anterior, ou caso \rseja necessário gere um novo pedido com a categoria desejada, e transfira as caixas expedidas pelo programa de "
                                      "\"Exportação Produtos Expedidos\"."));
    }

    // 25-27. Limits and discount ceilings held by the detail.
    if (d) {
        const QString titulo = QStringLiteral(".:: Advertência ::.");
        // The credit limit is asked when something that can affect it changed: the total, the
        // client or the category, or a new order that already has a total. A new order with total
        // 0 is not asked yet; it is asked when a later edit changes the total.
        if ((insere && f("VALOR_TOTAL")->AsFloat() != 0) || mudou("VALOR_TOTAL") || mudou("CODIGO_CLIENTE") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
            if (d->UltrapassouLimiteCredito(0, false))
                recusaCaixa(titulo, QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        }
        // Unlike the credit limit, this one is asked on each checked save with the detail present,
        // whatever was changed.
        if (d->UltrapassouLimitePedido(0))
            recusaCaixa(titulo, QStringLiteral("Valor do Pedido Ultrapassou o limite por pedido do Cliente !"));
        // A maximum of 0 means there is no ceiling, not that no discount is allowed. With a
        // maximum of 5, a discount of 5 passes and 5.01 is refused; with a maximum of 0, a
        // discount of 40 passes. The texts arrive as plain UTF-8 and are converted when shown.
        auto teto = [&](const char *coluna, double maximo, const char *texto) {
            if (maximo != 0 && f(coluna)->AsFloat() > maximo)
                recusa(Tipo::Erro, QString::fromUtf8(texto));
        };
        teto("DESCONTO_PROMOCIONAL", d->promocional_ate, "O desconto promocional informado é maior que o desconto promocional máximo permitido.");
        teto("DESCONTO_ESPECIAL", d->especial_ate, "O desconto especial informado é maior que o desconto especial máximo permitido.");
        // The column DESCONTO_DUPLICATA is the one held against financeiro_ate, and the message
        // calls it the financial discount.
        teto("DESCONTO_DUPLICATA", d->financeiro_ate, "O desconto financeiro informado é maior que o desconto financeiro máximo permitido.");
    }

    // 28. Delivery place: the detail's list chooses it (its list is not on this screen yet; the
    // stored place stays).

    // 29. Commercial section.
    {
        // A client with no sections at all gets the order's section cleared, even one just typed.
        // A client with sections may leave it empty, but a section that is given must be one of
        // theirs. Step 37 reads the column after this, so it searches with the cleared value.
        const QVariantMap b{{QStringLiteral("CLIENTE"), v("CODIGO_CLIENTE")}, {QStringLiteral("SECAO"), v("ID_SECAO_COMERCIAL")}};
        if (!existe(QStringLiteral("SELECT 1 FROM NOVRA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"), b))
            f("ID_SECAO_COMERCIAL")->Clear();
        else if (!f("ID_SECAO_COMERCIAL")->IsNull() &&
                 !existe(QStringLiteral("SELECT 1 FROM NOVRA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE AND ID_SECAO_COMERCIAL = :SECAO"), b))
            recusa(Tipo::Erro, QStringLiteral("Seção inválida para o cliente informado !"));
    }

    // 30. SUFRAMA validity.
    {
        // Returns a row just for a case to refuse: the category validates SUFRAMA, the client has
        // a registration, and its date is before today. Times are cut off and the comparison is
        // strict, so a registration valid to the 10th still passes during the 10th and is refused
        // from the 11th. A client with no validity date gives no row and passes.
        auto q = abre(QStringLiteral("SELECT TRUNC(C.DATA_VALIDADE_SUFRAMA) FROM NOVRA_FIN.CLIENTE C, NOVRA_VEN.CATEGORIA_PEDIDO G\n"
                                     " WHERE C.CODIGO_CLIENTE = :CLIENTE AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND NVL(G.VALIDA_SUFRAMA, 0) = 1\n"
                                     "   AND C.SUFRAMA IS NOT NULL AND TRUNC(C.DATA_VALIDADE_SUFRAMA) < TRUNC(SYSDATE)"),
                      {{QStringLiteral("CLIENTE"), v("CODIGO_CLIENTE")}, {QStringLiteral("CATEGORIA"), v("SEQUENCIAL_CATEGORIA_PEDIDO")}});
        if (!q->IsEmpty()) {
            // Set before recusa(), which does not return, so that the detail knows the category
            // was rejected.
            if (d)
                d->Categoria_OK = false;
            recusa(Tipo::Erro, QStringLiteral("A data de validade SUFRAMA deste cliente venceu dia ") + q->Fields(0)->AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                                   QStringLiteral("!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa."));
        }
    }

    // 31. A platform order already grouped and billed.
    if (edita && d && !d->modifica_item && f("PEDIDO_PLATAFORMA")->AsInteger() == 1 &&
        ValorConfiguracao(QStringLiteral("utiliza_pedido_plataforma")).toString() == QLatin1String("1")) {
        // Looks for the distributions that contain this order and for uncancelled invoices of the
        // orders they belong to. The cancel test sits in the ON clause, so a distribution without
        // such an invoice still counts as a row, and an invoice with no situation is treated as
        // uncancelled.
        auto q = abre(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN N.SEQUENCIAL_PEDIDO IS NOT NULL THEN 1 ELSE 0 END) FROM NOVRA_VEN.DISTRIBUICAO_PEDIDO D\n"
                                     "  JOIN NOVRA_VEN.ITEM_DISTRIBUICAO_PEDIDO I ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
                                     "  LEFT JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO AND NVL(N.SITUACAO, 'X') <> 'C'\n"
                                     " WHERE I.SEQUENCIAL_PEDIDO = :P"),
                      {{QStringLiteral("P"), v("SEQUENCIAL_PEDIDO")}});
        // An aggregate without GROUP BY yields one row even when nothing matches, so the fields
        // can be read without an IsEmpty() test. The sum is null in that case, and the count is
        // tested first.
        if (q->Fields(0)->AsInteger() != 0 && q->Fields(1)->AsInteger() == 1)
            recusa(Tipo::Erro, QStringLiteral("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"));
    }

    // 32. A billed order whose invoice went out.
    if (mudou("SITUACAO")) {
        // Reads the situation stored in PEDIDO, not the one in the dataset: this runs before the
        // post, so the table still holds the value from before the edit. An order being moved out
        // of "F" is therefore still recognized as billed. Without an outgoing note and its fiscal
        // record the inner joins give no row, and the change is allowed.
        auto q = abre(QStringLiteral("SELECT P.SITUACAO, NF.SITUACAO FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                                     "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_SAIDA WHERE P.SEQUENCIAL_PEDIDO = :P"),
                      {{QStringLiteral("P"), v("SEQUENCIAL_PEDIDO")}});
        if (!q->IsEmpty() && q->Fields(0)->AsString() == QLatin1String("F") && q->Fields(1)->AsString() != QLatin1String("D"))
            recusa(Tipo::Erro, QStringLiteral("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!"));
    }

    // 33. The export port.
    if (d && d->Tab_Exp->TabVisible() && d->Q_Item_Pedido->Active() && !d->Q_Item_Pedido->IsEmpty() && !f("SEQUENCIAL_PORTO")->IsNull()) {
        // The port is verified for categories marked as indirect export, where this value is above
        // 0. For the others the PORTO table is not queried.
        const int indireta = BuscaValor(QStringLiteral("NOVRA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("VENDA_EXPORTACAO_INDIRETA"),
                                        QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(), v("SEQUENCIAL_CATEGORIA_PEDIDO"))
                                 .toInt();
        if (indireta > 0 && !existe(QStringLiteral("SELECT 1 FROM NOVRA_VEN.PORTO WHERE SEQUENCIAL_PORTO = :PORTO"), {{QStringLiteral("PORTO"), v("SEQUENCIAL_PORTO")}})) {
            // The export tab is brought to the front before the message, because recusa() does not
            // return, and the user then sees the field the message speaks of.
            d->PageControl1->SetActivePage(d->Tab_Exp);
            recusa(Tipo::Aviso, QStringLiteral("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por favor verifique."));
        }
    }

    // 34. The client's taxpayer situation.
    if (insere || mudou("CODIGO_CLIENTE") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        // The situation is fetched again for a new order, another client or another category; on
        // other edits the stored answer stays. Without the detail, or for a category that does not
        // call for the query, the order is marked "H" without asking.
        if (d && d->ativaConsultaSEFAZ(f("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat())) {
            const QString situacao = ConsultaSituacaoSefazCliente(f("CODIGO_CLIENTE")->AsFloat(), empresaLista.toDouble());
            f("SITUACAO_SINTEGRA")->SetAsString(situacao);
            // "F", "H" and "B" have their own captions and any other answer, "N" among them, shows
            // that the query could not be made. No answer stops the save in this step: "B" is
            // stored and shown on the label.
            d->lbSituacaoSefaz->SetCaption(situacao == QLatin1String("F")   ? QStringLiteral("HABILITADO PELO USUÁRIO")
                                           : situacao == QLatin1String("H") ? QStringLiteral("HABILITADO")
                                           : situacao == QLatin1String("B") ? QStringLiteral("NÃO HABILITADO - VENDA BLOQUEADA!")
                                                                             : QStringLiteral("Não foi possível consultar..."));
            // The button is enabled for "N" alone, and each new answer sets it again, so it does
            // not stay enabled from a previous client.
            d->btnHabilitaPedido->setEnabled(situacao == QLatin1String("N"));
        } else {
            f("SITUACAO_SINTEGRA")->SetAsString(QStringLiteral("H"));
        }
    }

    // 35-36.
    MarcaOrigemRefaturamento(ds);
    if (modo == QLatin1String("E") && f("ORIGEM")->AsString() == QLatin1String("R") && f("CODIGO_EQUIPE_VENDA")->IsNull())
        recusa(Tipo::Aviso, QStringLiteral("Atenção! Informe a Equipe de Venda!"));

    // 37. The commercial discount agreement.
    if (insere || mudou("CODIGO_EMPRESA") || mudou("CODIGO_CLIENTE") || mudou("CODIGO_REPRESENTANTE") || mudou("ID_ESPECIE_COBRANCA") ||
        mudou("SEQUENCIAL_CONDICAO_PAGAMENTO") || mudou("ID_SECAO_COMERCIAL")) {
        // Finds the agreements that fit the order, where an empty company, agent, species or
        // condition in an agreement fits any order. REDE 0 rows are general or for this client;
        // REDE 1 rows belong to a client whose CGC is this client's head office and that extend to
        // the chain. Sorting by REDE first puts the former ahead, and the first row alone is used.
        // Value and ACRESCER follow the same test: with financial discount 0 and instruction
        // discount 3, the value is 3 and ACRESCER is the instruction one. An order without a
        // section accepts agreements of any section.
        auto q = abre(QStringLiteral(
                          "SELECT /*DB# 1325*/ CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO ELSE NVL(D.DESCONTO_INSTRUCAO, 0) END VALOR,\n"
                          "       CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN NVL(D.DESCONTO_FINANCEIRO_ACRESCIDO, 0) ELSE NVL(D.DESCONTO_INSTRUCAO_ACRESCIDO, 0) END ACRESCER,\n"
                          "       D.REDE, D.CODIGO_EMPRESA, D.CODIGO_CLIENTE, D.CODIGO_REPRESENTANTE, D.ID_ESPECIE_COBRANCA, D.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                          "  FROM (SELECT C.*, 0 REDE FROM NOVRA_VEN.CONDICAO_DESCONTO C\n"
                          "         WHERE (C.CODIGO_CLIENTE IS NULL OR C.CODIGO_CLIENTE = :CLIENTE)\n"
                          "        UNION ALL\n"
                          "        SELECT C.*, 1 REDE FROM NOVRA_VEN.CONDICAO_DESCONTO C\n"
                          "         WHERE NVL(C.INCLUIR_REDE, 0) = 1\n"
                          "           AND EXISTS (SELECT 1 FROM NOVRA_FIN.CLIENTE F, NOVRA_FIN.CLIENTE M WHERE F.CODIGO_CLIENTE = :CLIENTE AND M.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                          "                          AND F.CGC_MATRIZ = M.CGC)) D\n"
                          " WHERE (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = :EMPRESA)\n"
                          "   AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = :AGENTE)\n"
                          "   AND (D.ID_ESPECIE_COBRANCA IS NULL OR D.ID_ESPECIE_COBRANCA = :ESPECIE)\n"
                          "   AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)\n"
                          "   AND (NVL(:SECAO, 0) = 0 OR NVL(D.ID_SECAO_COMERCIAL, 0) = NVL(:SECAO, 0))\n"
                          " ORDER BY D.REDE, D.CODIGO_EMPRESA DESC, D.CODIGO_CLIENTE DESC, D.CODIGO_REPRESENTANTE DESC, D.ID_ESPECIE_COBRANCA DESC,\n"
                          "          D.SEQUENCIAL_CONDICAO_PAGAMENTO DESC"),
                      {{QStringLiteral("CLIENTE"), v("CODIGO_CLIENTE")}, {QStringLiteral("EMPRESA"), v("CODIGO_EMPRESA")}, {QStringLiteral("AGENTE"), v("CODIGO_REPRESENTANTE")},
                       {QStringLiteral("ESPECIE"), v("ID_ESPECIE_COBRANCA")}, {QStringLiteral("CONDICAO"), v("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                       {QStringLiteral("SECAO"), v("ID_SECAO_COMERCIAL")}});
        // With no agreement both columns are emptied, so the discount of the previous client or
        // condition does not stay on the order.
        if (q->IsEmpty()) {
            f("CONDICAO_DESCONTO_VALOR")->Clear();
            f("CONDICAO_DESCONTO_ACRESCER")->Clear();
        } else {
            f("CONDICAO_DESCONTO_VALOR")->SetValue(q->Fields(0)->Value());
            f("CONDICAO_DESCONTO_ACRESCER")->SetValue(q->Fields(1)->Value());
        }
    }

    // 38. The return note.
    if (d && d->pnlNotaDevolucao->isVisibleTo(d) && f("NOTA_DEVOLUCAO")->IsNull()) {
        // The requirement is taken from the panel: if the detail shows it, the note must be filled
        // in. Without the detail the note is not asked for.
        MessageBox(QStringLiteral("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }

    // 39. Sales sector of the region.
    if (f("SEQUENCIAL_REGIAO_VENDA")->AsFloat() != 0)
        f("SEQUENCIAL_SETOR_VENDA")->SetValue(BuscaValor(QStringLiteral("NOVRA_FIN.REGIAO_VENDA"), QStringLiteral("SEQUENCIAL_SETOR_VENDA"),
                                                         QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(), v("SEQUENCIAL_REGIAO_VENDA")));

    // 40. Store-chain distribution switched off: its rows go.
    const int antes = insere ? 0 : f("DISTRIBUICAO_REDE")->OldValue().toInt();
    // Acts on the change from 1 to 0 alone. On an insert the previous value is taken as 0, so a
    // new order has nothing to delete, and an order that was already at 0 does not run the delete
    // again.
    if (f("DISTRIBUICAO_REDE")->AsInteger() == 0 && antes == 1) {
        // The rows hang on the items, so they are found through the order's items. It runs with
        // ExecSQL() rather than through abre(), which opens a result set. Steps 41 to 44 can still
        // refuse after this point, so the delete has to share the transaction that is undone when
        // the save fails.
        auto q = NovaConsulta(QStringLiteral("DELETE /*PRG# 0263*/ FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN\n"
                                             "  (SELECT SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P)"));
        q->ParamByName(QStringLiteral("P"))->SetValue(v("SEQUENCIAL_PEDIDO"));
        q->ExecSQL();
    }

    // 41. Delivery date required by the export layout.
    const int layout = parametro("LAYOUT_EXPORTACAO_DADOS").toInt();
    // Layouts 3 and 5 need the delivery date; the others leave it optional.
    if ((layout == 3 || layout == 5) && f("DATA_ENTREGA")->IsNull()) {
        MessageBox(QStringLiteral("É necessário informar a data de entrega!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        if (d) {
            // The option is ticked and HabilitaDataEntrega() is run before the focus is moved,
            // since foca() passes over an editor that is disabled. The order of these three calls
            // matters.
            d->CheckBox1->setChecked(true);
            d->HabilitaDataEntrega();
            foca(d->AdrockDBDateTimeEdit1);
        }
        Abort();
    }

    // 42-43. Active client and agent.
    auto ativa = [&](const QString &tabela, const QString &chave, const QVariant &valor, const char *texto) {
        // Clients and agents have no active state of their own in this check: it goes to the
        // entity behind them, found by the given table and key. A null entity turns into 0 and is
        // asked as such.
        const QVariant entidade = BuscaValor(tabela, QStringLiteral("ID_ENTIDADE"), chave, QString(), valor);
        if (EntidadeAtiva(entidade.toDouble()) == 0)
            recusa(Tipo::Erro, QString::fromUtf8(texto));
    };
    // An order without a client, null or 0, skips this test.
    if (!f("CODIGO_CLIENTE")->IsNull() && f("CODIGO_CLIENTE")->AsFloat() != 0)
        ativa(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), v("CODIGO_CLIENTE"),
              "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    // The agent is tested without such an exception, so an order reaching this point needs a
    // representative whose entity is active.
    ativa(QStringLiteral("NOVRA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"), v("CODIGO_REPRESENTANTE"),
          "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");

    // 44. Freight charged to the client.
    if (f("COBRAR_FRETE_VENDA")->AsInteger() == 1 && modalidade != 0 && modalidade != 3)
        recusa(Tipo::Erro, QStringLiteral("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "));
}
