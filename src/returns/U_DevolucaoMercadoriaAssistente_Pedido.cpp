// The wizard's re-billing order: the defaults of a new header, the checks of every save, "&Gerar
// Pedido", and "&Atualiza Pedido Devolvido", which records the return and updates the returned order.
#include "U_DevolucaoMercadoria.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"
#include "vcl/Dialogs.h"

namespace {

// Opens a query and hands the result to the caller, who owns it through the unique_ptr. The keys
// of binds must be parameter names of the statement; a name that occurs twice in the text, such as
// :c in the blocking check, is given once in the map.
std::unique_ptr<TQuery> abre(const QString &sql, const QVariantMap &binds = {})
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q;
}

// Counterpart of abre for statements without a result set. It commits nothing itself, so
// RegistraDevolucao can hold a series of calls together in one unit of work.
void executa(const QString &sql, const QVariantMap &binds = {})
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

// Reads the first column of the first row as a whole number, 0 when there is no row. The checks
// below compare it with 0 to tell "no matching row" from "at least one".
int conta(const QString &sql, const QVariantMap &binds)
{
    auto q = abre(sql, binds);
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

// Each refusal: its box, then a silent stop that leaves the record in edit.
[[noreturn]] void recusa(const QString &texto, int icone)
{
    // The title follows the icon: MB_ICONERROR gives "Erro", any other icon gives "Informação".
    const QString titulo = icone == MB_ICONERROR ? QStringLiteral("Erro") : QStringLiteral("Informação");
    MessageBox(texto, titulo, MB_OK | icone);
    // Abort raises an EAbort, which is what makes the [[noreturn]] above true: callers go on after
    // recusa as if the check had passed, with no return of their own.
    Abort();
}

QString aspas(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Keys and amounts use 0 for "none" on the form, while the database expects null. So 0 becomes an
// empty QVariant and 15 stays 15.
QVariant nuloSeZero(double v) { return v == 0 ? QVariant() : QVariant(v); }

}  // namespace

// Fills a new header as soon as the insert starts. The order key is drawn here, not at the save,
// because the order number and the optional occurrence row are built from it; an insert given up
// later therefore leaves a gap in the sequence.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterInsert(TDataSet *ds)
{
    auto campo = [ds](const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); };
    // Without the return form the company is null. The query below then finds no row, since
    // nothing equals null in SQL, and the default sequence is used.
    const QVariant empresa = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->DBLookupComboBox1->KeyValue() : QVariant();
    auto parametro = abre(QStringLiteral("SELECT /*PRG #5123*/ SQ_PEDIDO FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
                          {{QStringLiteral("empresa"), empresa}});
    // Two cases end in null here: no parameter row for the company, and a row whose SQ_PEDIDO is
    // empty. Both fall back to Novra_Ven.SQ_Pedido.
    const QVariant configurada = parametro->IsEmpty() ? QVariant() : parametro->Fields(0)->Value();
    // The configured name goes into the statement text: ProximoSequencial takes only a plain name
    // of a sequence that exists, and refuses anything else as a missing sequence.
    const QString sequencia = configurada.isNull() ? QStringLiteral("Novra_Ven.SQ_Pedido") : configurada.toString().trimmed();
    // Kept in the member as well as in the field, because the occurrence row below has to carry
    // the same key.
    pedido = ProximoSequencial(sequencia);
    campo("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
    campo("CODIGO_EMPRESA")->SetValue(empresa);
    campo("USUARIO_DIGITACAO")->SetAsString(UsuarioBanco());
    campo("MERCADO")->SetAsString(QStringLiteral("I"));
    campo("SITUACAO")->SetAsString(QStringLiteral("A"));
    // Midnight of the current day, so that both date fields hold a plain date without a time part.
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    campo("DATA_CHEGADA")->SetValue(hoje);
    campo("DATA_EMISSAO")->SetValue(hoje);
    // Format 'f' with 0 decimals writes the key digit by digit. The default format of
    // QString::number would turn 1234567 into 1.23457e+06.
    campo("NUMERO_PEDIDO")->SetAsString(QString::number(pedido, 'f', 0));
    campo("ORDEM_CARREGAMENTO")->SetAsInteger(0);

    // A missing or non-numeric setting converts to 0, so numbering control is off unless the value
    // is exactly 1.
    v_controla_numeracao_pedido = ValorConfiguracao(QStringLiteral("controla_numeracao_pedido")).toInt();
    if (v_controla_numeracao_pedido == 1) {
        // The occurrence gets a key from its own sequence and points to the order through
        // sequencial_pedido. Both of its statuses start at 0.
        executa(QStringLiteral("BEGIN\n"
                               "  INSERT INTO novra_ven.ocorrencia_pedido (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, usuario_ult_alt_pedido,\n"
                               "    data_ult_alteracao, DATA_PEDIDO, status_pedido, status_faturamento)\n"
                               "  VALUES (:id_ocorrencia_pedido, :sequencial_pedido, :codigo_empresa, :usuario_ult_alt_pedido, SysDate, SysDate, 0, 0);\n"
                               "END;"),
                {{QStringLiteral("id_ocorrencia_pedido"), ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_OCORRENCIA_PEDIDO"))},
                 {QStringLiteral("sequencial_pedido"), pedido},
                 {QStringLiteral("codigo_empresa"), empresa},
                 {QStringLiteral("usuario_ult_alt_pedido"), UsuarioBanco()}});
    }
}

// Runs before each save, new or edited. A failed check ends in Abort, which cancels the save. The
// order of the steps matters because some write fields that later ones read: step 5 fills the
// region tested in step 12, step 8 the price table key tested in step 9, and step 10 the condition
// key it then checks.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoBeforePost(TDataSet *ds)
{
    auto campo = [ds](const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); };
    // The entry form may be absent. The filter is then empty, which clears the sales team, skips
    // the price table check and the region check, and has the payment species tested against the
    // agent.
    TF_DevolucaoDigitacaoPedido *entrada = F_DevolucaoDigitacaoPedido;
    const QString filtro = entrada ? entrada->vFiltro_digitacao_pedido : QString();
    const QString usuario = UsuarioBanco();
    // Client, agent and company are read once, as no step below changes them. The region and the
    // price table key are read from their fields at the time of use, because steps 5 and 8 may
    // replace them.
    const QVariant cliente = campo("CODIGO_CLIENTE")->Value();
    const QVariant representante = campo("CODIGO_REPRESENTANTE")->Value();
    const QVariant empresa = campo("CODIGO_EMPRESA")->Value();
    // Focus is a courtesy: if the control can't take it, the exception is swallowed so that the
    // Abort following the call is still what ends the save.
    auto focaEquipe = [entrada] {
        if (!entrada)
            return;
        try {
            entrada->SetActiveControl(entrada->dbEquipeVenda);
        } catch (...) {
        }
    };

    // 1. The agent's usual way of selling.
    const QVariant venda = BuscaValor(QStringLiteral("NOVRA_FIN.REPRESENTANTE"), QStringLiteral("VENDA_PADRAO"), QStringLiteral("CODIGO_REPRESENTANTE"),
                                      QString(), representante);
    // Written again at each save, so a change of agent also changes the way of selling. An agent
    // without a default leaves the field as an empty text.
    campo("FORMA_PEDIDO")->SetAsString(venda.isNull() ? QString() : venda.toString());

    // 2. Another order of the client on the same day.
    if (ds->State() == TDataSetState::dsInsert) {
        // Limited to inserts, because an order being edited is already in the table and would be
        // counted against itself. The day comes from the server and is cut to midnight to match
        // TRUNC(DATA_EMISSAO) in the query.
        const QDateTime hoje(DataHoraServidor().date(), QTime(0, 0));
        if (conta(QStringLiteral("SELECT /*PRG #5123*/ COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :c AND TRUNC(DATA_EMISSAO) = :hoje"),
                  {{QStringLiteral("c"), cliente}, {QStringLiteral("hoje"), hoje}})
                > 0
            && MessageBox(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), QStringLiteral("Confirmação"),
                          MB_YESNO | MB_ICONQUESTION)
                   != IDYES)
            Abort();
    }

    // 3. The latest blocking row decides.
    auto bloqueio = abre(QStringLiteral("SELECT /*PRG #5123*/ TIPO FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :c\n"
                                        "   AND DATA = (SELECT MAX(DATA) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :c)"),
                         {{QStringLiteral("c"), cliente}});
    // A client with no history passes, and so does one whose latest row has a type other than "B".
    // An older "B" followed by a later release doesn't block.
    if (!bloqueio->IsEmpty() && bloqueio->Fields(0)->AsString() == QLatin1String("B"))
        recusa(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"), MB_ICONERROR);

    // 4.
    if (conta(QStringLiteral("SELECT /*PRG #5123*/ COUNT(*) FROM NOVRA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :c AND CODIGO_REPRESENTANTE = :r"),
              {{QStringLiteral("c"), cliente}, {QStringLiteral("r"), representante}})
        == 0)
        recusa(QStringLiteral("Esse Cliente não é desse Representante!"), MB_ICONERROR);

    // 5. Sales region, the client's when the order has none.
    if (campo("SEQUENCIAL_REGIAO_VENDA")->IsNull() || campo("SEQUENCIAL_REGIAO_VENDA")->AsFloat() == 0) {
        // The region is looked up when the field is null or 0; a region already on the order is
        // kept as it is.
        const QVariant regiao = BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                           QStringLiteral("CODIGO_CLIENTE"), QString(), cliente);
        // With neither source giving a region the save stops here, since the region check in step
        // 12 needs one to compare with.
        if (regiao.isNull())
            recusa(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma região \r"
                                  " na tela de seleção de pedidos."),
                   MB_ICONINFORMATION);
        // Stored in the order itself, so the value is saved with it and step 12 finds it through
        // the field.
        campo("SEQUENCIAL_REGIAO_VENDA")->SetValue(regiao);
    }

    // 6. Sales team.
    if (filtro != QLatin1String("E")) {
        // Outside team mode ("E") a team key left in the record must not be saved, so it is
        // cleared and no team rule applies.
        campo("ID_EQUIPE_VENDA")->Clear();
    } else {
        TField *codigo = campo("CODIGO_EQUIPE_VENDA");
        // Null and "0" both mean that no team was typed. The code then tries to find the team from
        // the user's own list.
        const bool informada = !codigo->IsNull() && codigo->AsString() != QLatin1String("0");
        // USER is the database session's user, so the list holds just the teams that user is
        // linked to. DISTINCT matters for the count below: two links to the same team must count
        // as one. The text ends inside its WHERE clause so that an AND can be appended.
        const QString equipes = QStringLiteral(
            "SELECT /*PRG #5123*/ DISTINCT EV.ID_EQUIPE_VENDA, EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO FROM NOVRA_VEN.EQUIPE_VENDA EV\n"
            "  JOIN NOVRA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
            " WHERE U.USERNAME = USER");
        if (informada) {
            // The typed code is searched among the user's teams, not among all teams. A code that
            // doesn't exist and one the user may not use therefore both give an empty result and
            // share one message.
            auto q = abre(equipes + QStringLiteral(" AND EV.CODIGO_EQUIPE_VENDA = :codigo"), {{QStringLiteral("codigo"), codigo->Value()}});
            if (q->IsEmpty()) {
                // The box and the Abort are written out instead of calling recusa, because the
                // focus has to move to the team field between the two.
                MessageBox(QStringLiteral("O usuário ") + aspas(usuario) + QStringLiteral(" não possui permissão de cadastro de pedidos") + QStringLiteral("\r")
                               + QStringLiteral("na Equipe de Venda informada ou a equipe de venda não existe.") + QStringLiteral("\r\r")
                               + QStringLiteral("Informe uma Equipe de Venda válida!"),
                           QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
                focaEquipe();
                Abort();
            }
            // The user types a code, but the order is tied to the team by its key; key and
            // description are both taken from the row found.
            campo("ID_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
            campo("DESCRICAO_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        } else {
            auto q = abre(equipes);
            // The number of teams decides: 0 is refused, 1 is filled in without asking, and 2 or
            // more send the user to the team field to choose.
            const int n = q->RecordCount();
            if (n == 0)
                recusa(QStringLiteral("O usuário ") + aspas(usuario) + QStringLiteral(" não possui permissão de cadastro de pedidos") + QStringLiteral("\r")
                           + QStringLiteral("em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários."),
                       MB_ICONINFORMATION);
            if (n > 1) {
                MessageBox(QStringLiteral("O usuário ") + aspas(usuario) + QStringLiteral(" possui permissão de cadastro de pedidos ") + QStringLiteral("\r")
                               + QStringLiteral("em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar."),
                           QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
                focaEquipe();
                Abort();
            }
            // Exactly one team is left at this point, so the code, the key and the description all
            // come from that single row.
            campo("ID_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
            campo("CODIGO_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->Value());
            campo("DESCRICAO_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        }
    }

    // 7. Category by the company's rule; other settings of the rule check nothing.
    const int filtroCategoria = BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("FILTRO_CATEGORIA_PEDIDO"),
                                           QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
                                    .toInt();
    // A company without this parameter reads as 0 and is therefore checked by the agent rule. For
    // example, 1 tests the client, 2 and 3 test agent or client, and 4 skips the block.
    if (filtroCategoria >= 0 && filtroCategoria <= 3) {
        // The company condition shared by both queries. PERMISSAO_EMPRESA null or 0 opens the
        // category to all companies, 1 requires a link row for the order's company, and any other
        // value shuts the category out.
        const QString empresaOk = QStringLiteral(
            "   AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM NOVRA_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
            "        WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :empresa)))");
        const QString doAgente = QStringLiteral(
                                     "SELECT /*PRG# 0263*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\", NVL(CR.PADRAO, 0) \"Default\"\n"
                                     "  FROM NOVRA_VEN.CATEGORIA_PEDIDO C\n"
                                     "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR ON CR.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                     " WHERE CR.CODIGO_REPRESENTANTE = :representante AND C.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria\n")
            + empresaOk;
        // Must return the same three columns as the agent's query, because the two are joined by
        // UNION for rules 2 and 3.
        const QString doCliente = QStringLiteral(
                                      "SELECT /*PRG# 0263*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\", NVL(CC.PADRAO, 0) \"Default\"\n"
                                      "  FROM NOVRA_VEN.CATEGORIA_PEDIDO C\n"
                                      "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO_CLIENTE CC ON CC.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                      " WHERE CC.CODIGO_CLIENTE = :cliente AND C.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria\n")
            + empresaOk;
        QString sql;
        // Starts with the names both queries contain. The agent and client binds are added per
        // case, so that the map holds no name the chosen statement lacks.
        QVariantMap binds{{QStringLiteral("categoria"), campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value()}, {QStringLiteral("empresa"), empresa}};
        QString mensagem;
        if (filtroCategoria == 0) {
            sql = doAgente;
            binds[QStringLiteral("representante")] = representante;
            mensagem = QStringLiteral("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!");
        } else if (filtroCategoria == 1) {
            sql = doCliente;
            binds[QStringLiteral("cliente")] = cliente;
            mensagem = QStringLiteral("Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!");
        } else {
            // UNION makes one hit enough: a category linked to the agent but not to the client
            // still passes, and the reverse too.
            sql = doAgente + QStringLiteral("UNION\n") + doCliente;
            binds[QStringLiteral("representante")] = representante;
            binds[QStringLiteral("cliente")] = cliente;
            mensagem = QStringLiteral("Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!");
        }
        // The query is already limited to the order's category, so an empty result means that the
        // category isn't allowed.
        if (abre(sql, binds)->IsEmpty())
            recusa(mensagem, MB_ICONINFORMATION);
    }

    // 8. The price table's key from its number.
    const bool descentralizada = BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("tabela_preco_descentralizada"),
                                            QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
                                     .toInt()
                                 == 1;
    {
        // With decentralised tables the number is looked up within the order's company; otherwise
        // the number alone identifies the table. The company bind is added under the same
        // condition as its clause in the text.
        QVariantMap binds{{QStringLiteral("numero"), campo("NUMERO_TABELA")->Value()}};
        if (descentralizada)
            binds[QStringLiteral("empresa")] = empresa;
        auto q = abre(QStringLiteral("SELECT /*PRG #5123*/ SEQUENCIAL_TABELA_PRECO FROM NOVRA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :numero")
                          + (descentralizada ? QStringLiteral(" AND CODIGO_EMPRESA = :empresa") : QString()),
                      binds);
        // An unknown number sets the key to null instead of keeping the previous one, so the order
        // can't go on pointing to a table that no longer matches its number.
        campo("SEQUENCIAL_TABELA_PRECO")->SetValue(q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
    }

    // 9.
    if (entrada && entrada->B_TabelaPreco->isEnabled() && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert)) {
        // Checked while the price table button is enabled. A null key from step 8 matches no row
        // here, so an unknown table number is refused by this count as well.
        QVariantMap binds{{QStringLiteral("tabela"), campo("SEQUENCIAL_TABELA_PRECO")->Value()}, {QStringLiteral("r"), representante}};
        if (descentralizada)
            binds[QStringLiteral("empresa")] = empresa;
        if (conta(QStringLiteral("SELECT /*PRG #5123*/ COUNT(*) FROM NOVRA_VEN.TABELA_PRECO_REPRESENTANTE TR\n"
                                 "  JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO\n"
                                 " WHERE TR.SEQUENCIAL_TABELA_PRECO = :tabela AND TR.CODIGO_REPRESENTANTE = :r")
                      + (descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :empresa") : QString()),
                  binds)
            == 0)
            recusa(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), MB_ICONERROR);
    }

    // 10. Payment condition allowed for the client's situation.
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                                                QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(),
                                                                campo("CODIGO_CONDICAO_PAGAMENTO")->Value()));
    // The condition's key has just been set from its code. An unknown code gives a null key, which
    // equals nothing, so it is refused with the same message as a condition not allowed for the
    // client's situation.
    if (conta(QStringLiteral("SELECT /*PRG #5123*/ COUNT(*) FROM NOVRA_FIN.CONDICAO_SITUACAO CS\n"
                             "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO\n"
                             " WHERE C.CODIGO_CLIENTE = :c AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :cp"),
              {{QStringLiteral("c"), cliente}, {QStringLiteral("cp"), campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value()}})
        == 0)
        recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), MB_ICONERROR);

    // 11. Payment species, the client's own when the client has any.
    const QVariant especie = campo("ID_ESPECIE_COBRANCA")->Value();
    // One list or the other applies: when the client has species of its own, the agent's list
    // isn't consulted, even if it contains the chosen species.
    if (entrada && entrada->especie_pagamento_cliente != 0) {
        if (conta(QStringLiteral("SELECT /*PRG #5123*/ COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :e AND CODIGO_CLIENTE = :c"),
                  {{QStringLiteral("e"), especie}, {QStringLiteral("c"), cliente}})
            == 0)
            recusa(QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"), MB_ICONERROR);
    } else if (conta(QStringLiteral("SELECT /*PRG #5123*/ COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :e AND CODIGO_REPRESENTANTE = :r"),
                     {{QStringLiteral("e"), especie}, {QStringLiteral("r"), representante}})
               == 0) {
        recusa(QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"), MB_ICONERROR);
    }

    // 12. In sales-region mode the agent must serve the order's region (one of the user's, unless
    // the user sees every order).
    if (filtro == QLatin1String("R")) {
        // The permission counts when its query is open and has a row. Otherwise it is 0, the
        // stricter case, in which the region must also be one of the user's.
        const int visualizar = entrada && entrada->Q_VerificaPermissao->Active() && !entrada->Q_VerificaPermissao->IsEmpty()
                                   ? entrada->Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger()
                                   : 0;
        QString sql = QStringLiteral(
            "SELECT /*PRG #5123*/ COUNT(*) FROM NOVRA_FIN.REPRESENTANTE R\n"
            "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
            "  JOIN NOVRA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
            "  JOIN NOVRA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
            " WHERE E.CODIGO_ENTIDADE = :entidade AND RV.SEQUENCIAL_REGIAO_VENDA = :regiao");
        if (visualizar == 0)
            sql += QStringLiteral("\n   AND EXISTS (SELECT 1 FROM NOVRA_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\n"
                                  "                 AND RU.USUARIO = USER)");
        // The agent is found by the entity code shown on the order rather than by the agent code,
        // and the region is the field's present value, including one filled in by step 5.
        if (conta(sql, {{QStringLiteral("entidade"), campo("CODIGO_ENTIDADE_REPRESENTANTE")->Value()},
                        {QStringLiteral("regiao"), campo("SEQUENCIAL_REGIAO_VENDA")->Value()}})
            == 0)
            recusa(QStringLiteral("Este não é um agente válido! "), MB_ICONINFORMATION);
    }

    // 13.
    if (conta(QStringLiteral("SELECT /*PRG #5123*/ COUNT(*) FROM NOVRA_FIN.CLIENTE C\n"
                             "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                             "  JOIN NOVRA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                             " WHERE E.CODIGO_ENTIDADE = :entidade AND CR.CODIGO_REPRESENTANTE = :r"),
              {{QStringLiteral("entidade"), campo("CODIGO_ENTIDADE_CLIENTE")->Value()}, {QStringLiteral("r"), representante}})
        == 0)
        recusa(QStringLiteral("Este Cliente não pertence ao Agente informado! "), MB_ICONINFORMATION);

    // 14. The entry puts every order saved here on the load list it makes on closing.
    InsereClausulaIn(0, campo("SEQUENCIAL_PEDIDO")->AsFloat());

    // 15. Commercial section.
    if (conta(QStringLiteral("SELECT /*PRG #5123*/ COUNT(*) FROM NOVRA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :c"), {{QStringLiteral("c"), cliente}}) > 0) {
        // A client with commercial sections may leave the section empty, but a section given has
        // to be one of the client's.
        TField *secao = campo("ID_SECAO_COMERCIAL");
        if (!secao->IsNull()
            && conta(QStringLiteral("SELECT /*PRG #5123*/ COUNT(*) FROM NOVRA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :c AND ID_SECAO_COMERCIAL = :s"),
                     {{QStringLiteral("c"), cliente}, {QStringLiteral("s"), secao->Value()}})
                   == 0)
            recusa(QStringLiteral("Seção inválida para o cliente informado !"), MB_ICONERROR);
    } else {
        // A client without sections can't keep one, for example after the client on the order was
        // changed.
        campo("ID_SECAO_COMERCIAL")->Clear();
    }
}

// Opens the returned order in Q_Pedido, then lets the entry form start a new record on that same
// query. The entry form exists for the length of this call.
void TF_DevolucaoMercadoriaAssistente::b_PedidoClick()
{
    Q_Pedido->Close();
    Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(F_DevolucaoMercadoria->pedido_devolvido);
    Q_Pedido->Open();
    // List 0 collects the orders saved during this entry, one by one in Q_PedidoBeforePost.
    // Without clearing it first, keys from an earlier entry would be treated as part of this one.
    LimpaClausulaIn(0);
    auto *entrada = CreateForm<TF_DevolucaoDigitacaoPedido>(this);
    // Set before the entry starts, since Q_PedidoBeforePost reaches the form's filter, permissions
    // and controls through this global.
    F_DevolucaoDigitacaoPedido = entrada;
    // Deletes the form when the method ends, also when NovoRegistro leaves by an exception such as
    // the one Abort raises.
    struct Libera {
        TF_DevolucaoDigitacaoPedido *f;
        ~Libera() { delete f; }
    } libera{entrada};
    TQuery *tabela = Q_Pedido;
    entrada->NovoRegistro(tabela);
}

// Answering "No" returns the present atualiza_item, so a step already done still counts as done.
// An exception from RegistraDevolucao passes through, and the "Concluído" box then doesn't appear.
bool TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick()
{
    if (MessageBox(QStringLiteral("Confirma atualização do pedido? "), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return atualiza_item;
    RegistraDevolucao();
    MessageBox(QStringLiteral("Processamento Concluído!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    return true;
}

// Runs in a savepoint of its own: a failure leaves no return record and no changed item, so
// the step can run again from clean.
void TF_DevolucaoMercadoriaAssistente::RegistraDevolucao()
{
    TF_DevolucaoMercadoria *tela = F_DevolucaoMercadoria;
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("NOVRA_ATUALIZA_DEVOLVIDO"));
    // Zero means that no return is recorded. It is reset first and set again after the unit is
    // confirmed, so a failure can't leave the key of an undone record on the form.
    tela->id_devolucao_pedido = 0;
    {
        // The first match wins, and the check box comes before the type. With type 1 and the box
        // ticked the code is "Q", not "R"; types without a branch of their own give "D".
        const int tipo = Tipo();
        if (tela->CheckBox1->Checked())
            tipo_devolucao = QStringLiteral("Q");
        else if (tipo == 3 || tipo == 4)
            tipo_devolucao = QStringLiteral("B");
        else if (tipo == 1)
            tipo_devolucao = QStringLiteral("R");
        else if (tipo == 8)
            tipo_devolucao = QStringLiteral("O");
        else
            tipo_devolucao = QStringLiteral("D");

        // For a grouped order the invoice key is asked of PedidoAgrupado, starting from the
        // returned invoice; otherwise that invoice is passed on directly.
        const QVariant nota = tela->pedido_agrupado == 1 ? PedidoAgrupado(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), tela->nota_devolvida)
                                                          : QVariant(tela->nota_devolvida);
        const QVariant motivo = nuloSeZero(CurrencyEdit1->Value());  // none for "Instruções"
        const QVariant abatimento = nuloSeZero(sequencial_pedido_abatimento);
        auto inclui = NovaConsulta(QStringLiteral(
            "BEGIN NOVRA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(:P_SEQUENCIAL_PEDIDO, :P_SEQUENCIAL_NOTA_SAIDA, :P_CODIGO_MOTIVO_DEVOLUCAO,\n"
            "  :P_TIPO_DEVOLUCAO, :P_SEQUENCIAL_PEDIDO_ABATIMENTO, :P_ID_DEVOLUCAO_PEDIDO); END;"));
        inclui->ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO"))->SetAsFloat(tela->pedido_devolvido);
        inclui->ParamByName(QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"))->SetValue(nota);
        inclui->ParamByName(QStringLiteral("P_CODIGO_MOTIVO_DEVOLUCAO"))->SetValue(motivo);
        inclui->ParamByName(QStringLiteral("P_TIPO_DEVOLUCAO"))->SetAsString(tipo_devolucao);
        inclui->ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO_ABATIMENTO"))->SetValue(abatimento);
        // An output parameter: bound as null for the call and read back after ExecSQL with the key
        // of the new return record.
        inclui->ParamByName(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO"))->SetValue(QVariant());
        inclui->ExecSQL();
        const double id = inclui->ParamByName(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO"))->AsFloat();

        TRxMemoryData *itens = tela->Q_WorkItemPedido;
        for (itens->First(); !itens->Eof(); itens->Next()) {
            // Called once per row of the work list, after the return record exists, because each
            // call refers to it by id. Reason, type and rebate order are the same for all items;
            // product, discount and quantity come from the row.
            executa(QStringLiteral(" begin /* PRG #5123 */ \n"
                                   "   novra_ven.pkg_devolucao_pedido.atualiza_pedido(:id_devolucao_pedido, :sequencial_pedido, :codigo_motivo_devolucao,\n"
                                   "     :sequencial_produto, :tipo_devolucao, :desconto, :quantidade_devolvida, :sequencial_pedido_abatimento);\n"
                                   " end; "),
                    {{QStringLiteral("id_devolucao_pedido"), id},
                     {QStringLiteral("sequencial_pedido"), tela->pedido_devolvido},
                     {QStringLiteral("codigo_motivo_devolucao"), motivo},
                     {QStringLiteral("sequencial_produto"), itens->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value()},
                     {QStringLiteral("tipo_devolucao"), tipo_devolucao},
                     {QStringLiteral("desconto"), itens->FieldByName(QStringLiteral("DESCONTO"))->AsFloat()},
                     {QStringLiteral("quantidade_devolvida"), itens->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()},
                     {QStringLiteral("sequencial_pedido_abatimento"), abatimento}});
        }
        unidade.confirma();
        // Published after confirma, when the header and all item updates have gone through. An
        // exception in the loop skips both lines, and the form keeps 0.
        tela->id_devolucao_pedido = id;
    }
}
