// The rules of the receivable title record, run by the list's query whoever drives it: the
// defaults of a new title, the checks before a post (each refusal leaves the row in edit with its
// message) and the links written after it (the invoice relation and the prorogated due date).
#include "billing/U_Faturamento_Nota_Saida.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/receivables/EmpenhoReceita.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <cmath>

namespace {

// FieldByName raises an error for an unknown column instead of returning null, so callers use the
// result without a check, and a column dropped from the list's SELECT shows up at once.
TField *campo(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); }

// Never returns: Abort raises EAbort, which cancels the post that is running. Code after a call
// can rely on the condition having passed, and no second error box appears because EAbort is
// silent.
[[noreturn]] void recusa(const QString &texto, const QString &titulo = QStringLiteral(".:: Atenção ::."), int icone = MB_ICONWARNING)
{
    MessageBox(texto, titulo, MB_OK | icone);
    Abort();
}

// Reduces a date to its day, whichever form the driver delivers: a date, a date with time, or a
// day count whose fraction is the time. A count ending in .75 loses its 18 hours. Null gives an
// invalid QDate, which callers test with isValid.
QDate diaDe(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return sys::daysToDateTime(v.toDouble()).date();
}

// The way back from diaDe: a valid day becomes midnight of that day and an invalid one becomes
// null, so an empty date stays empty when it is written.
QVariant dataBind(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

QString dataCurta(const QDate &d) { return sys::formatDateTime(sys::formatSettings().ShortDateFormat, QDateTime(d, QTime(0, 0))); }

// Null and 0 come out equal, so in the old and new account comparisons "no account" is simply 0.
double numero(const QVariant &v) { return v.isNull() ? 0 : v.toDouble(); }

// Half to even at two decimals, as the advance limit compares.
double arredondaValor(double valor)
{
    const double escala = valor * 100.0;
    // nearbyint follows the current rounding mode, which is half to even unless changed. 0.125
    // becomes 12.5, then 12, and returns 0.12, while 0.375 becomes 37.5, then 38, and returns
    // 0.38.
    const double r = std::nearbyint(escala);
    return r / 100.0;
}

// Prepares, binds and opens in one step and hands the open query to the caller, who owns it. Every
// name in binds must exist as a parameter in the SQL. The result may have no rows, so callers that
// are not sure of one test IsEmpty first.
std::unique_ptr<TQuery> consulta(const QString &sql, const QVariantMap &binds)
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q;
}

}  // namespace

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(TDataSet *ds)
{
    // The key is taken as soon as the row is created, not when it is saved, so rules that run
    // before the first post can already search by CHAVE. A cancelled insert leaves a gap in the
    // sequence. The temporary query lives until the end of this statement, long enough for its
    // value to be read.
    campo(ds, "CHAVE")->SetValue(consulta(QStringLiteral("SELECT /*PRG #4049*/ NOVRA_FIN.SQ_TITULO_RECEBER.NEXTVAL SEQUENCIAL FROM DUAL"), {})->Fields(0)->Value());
    // Zero means no company was picked in the list, and the current company is used. The title
    // starts with the same company in both company columns, and its currency index comes from that
    // company.
    const double escolhida = EmpresaEscolhida();
    const QVariant empresa = escolhida != 0 ? QVariant(escolhida) : EmpresaAtual();
    campo(ds, "CODIGO_EMPRESA")->SetValue(empresa);
    campo(ds, "CODIGO_EMPRESA_LOCAL")->SetValue(empresa);
    // Origin and MANUAL belong together: BeforePost works MANUAL out again from the origin for new
    // rows, so a caller that changes ORIGEM after the insert does not have to correct it.
    campo(ds, "ORIGEM")->SetAsString(QStringLiteral("D"));
    campo(ds, "MANUAL")->SetAsInteger(1);
    campo(ds, "SITUACAO_APROVACAO")->SetAsString(QStringLiteral("P"));
    campo(ds, "DESCRICAO_SITUACAO_APROVACAO")->SetAsString(QStringLiteral("Pendente"));
    campo(ds, "CODIGO_INDICE")
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    // The server's day: the emission window is counted from it too.
    campo(ds, "DATA_EMISSAO")->SetValue(dataBind(DataHoraServidor().date()));
    // The species with the highest code is proposed. When the table has none, both columns stay
    // empty for the user to fill.
    auto especie = consulta(QStringLiteral("SELECT /*PRG #4049*/ E.CODIGO_ESPECIE, E.DESCRICAO FROM NOVRA_FIN.ESPECIE_TITULO E "
                                           "WHERE E.CODIGO_ESPECIE = (SELECT MAX(X.CODIGO_ESPECIE) FROM NOVRA_FIN.ESPECIE_TITULO X)"),
                            {});
    if (!especie->IsEmpty()) {
        campo(ds, "CODIGO_ESPECIE")->SetValue(especie->Fields(0)->Value());
        campo(ds, "DESCRICAO_ESPECIE_TITULO")->SetValue(especie->Fields(1)->Value());
    }
    campo(ds, "VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(0);
    const QVariant cifra = BuscaValor(QStringLiteral("NOVRA_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(),
                                      ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL")));
    if (!cifra.isNull())
        campo(ds, "CIFRA_MOEDA_NACIONAL")->SetValue(cifra);
    campo(ds, "NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("."));
}

int TF_Titulo_Receber_Novo::DiasEmissaoTituloAvulso()
{
    // A missing parameter and a null one both come out as 0, which habilitarDataEmissao reads as
    // "the emission date may not be chosen".
    auto q = consulta(QStringLiteral("SELECT /*PRG #4049*/ NVL(VALOR_N, 0) FROM NOVRA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'"), {});
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

bool TF_Titulo_Receber_Novo::habilitarDataEmissao(TDataSet *ds)
{
    // The date may be chosen only on a new title whose origin starts with D, when the parameter
    // allows at least one day. The parameter is tested last, so the other cases are settled
    // without a query.
    return ds->State() == TDataSetState::dsInsert && campo(ds, "ORIGEM")->AsString().startsWith(QLatin1Char('D')) && DiasEmissaoTituloAvulso() > 0;
}

bool TF_Titulo_Receber_Novo::ValidaDataEmissao(TDataSet *ds)
{
    // When the date is not open to the user there is nothing to check, so stored titles and titles
    // of other origins pass whatever their date.
    if (!habilitarDataEmissao(ds))
        return true;
    const int dias = DiasEmissaoTituloAvulso();
    const QDate hoje = DataHoraServidor().date();
    // The window counts back from the server's day and includes both ends: with 5 days allowed and
    // today the 20th, the 15th to the 20th are accepted, while the 14th and the 21st are refused.
    const QDate inicio = hoje.addDays(-dias);
    const QDate emissao = diaDe(campo(ds, "DATA_EMISSAO")->Value());
    if (emissao.isValid() && emissao >= inicio && emissao <= hoje) {
        // The rule also runs when a title is posted with no editor open, hence the pointer test.
        // With the editor open, an accepted date is locked there.
        if (F_Titulo_Receber_Novo_Detalhe)
            F_Titulo_Receber_Novo_Detalhe->TravaDataEmissao();
        return true;
    }
    MessageBox(QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") + dataCurta(inicio) + QStringLiteral(" e ") + dataCurta(hoje),
               QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    // The message has already been shown, so the caller only has to stop. BeforePost turns this
    // false into an Abort.
    return false;
}

// Checks a changed account against its bank and company, and swaps in the correspondent account
// where the bank works through one. It may rewrite the title's bank and account, and it raises
// EAbort on a refusal, in which case the remembered old values are not updated.
void TF_Titulo_Receber_Novo::ValidaContaCorrente(TDataSet *ds)
{
    new_banco = numero(campo(ds, "CODIGO_BANCO")->Value());
    new_conta = numero(campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->Value());
    auto limpa = [ds](std::initializer_list<const char *> nomes) {
        for (const char *n : nomes)
            campo(ds, n)->Clear();
    };
    // A title with DATA_BAIXA filled is left alone: its account is neither checked nor cleared.
    if (campo(ds, "DATA_BAIXA")->IsNull()) {
        // Only a changed bank or account is checked. This also stops the swap below from happening
        // twice, since the account it puts in becomes the remembered one and the next post finds
        // no change.
        if (!campo(ds, "NUMERO_CONTA")->IsNull() && (old_conta != new_conta || old_banco != new_banco)) {
            // The bank is part of the condition, so an account of another bank returns no row and
            // is refused as invalid. The left joins keep the row of an account that has no
            // correspondent.
            auto q = consulta(QStringLiteral(
                                  "SELECT /*PRG #4050*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME, C.CODIGO_EMPRESA, NVL(B.BANCO_CORRESPONDENTE, 0) CORRESPONDENTE,\n"
                                  "       C.SEQ_CONTA_CORRESPONDENTE, CR.NUMERO_CONTA NUMERO_CORRESPONDENTE, AR.CODIGO_BANCO BANCO_CORRESPONDENTE, CR.NOME NOME_CORRESPONDENTE\n"
                                  "  FROM NOVRA_FIN.CONTA_CORRENTE C\n"
                                  "  JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
                                  "  JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
                                  "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE\n"
                                  "  LEFT JOIN NOVRA_FIN.AGENCIA AR ON AR.SEQUENCIAL_AGENCIA = CR.SEQUENCIAL_AGENCIA\n"
                                  " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND A.CODIGO_BANCO = :BANCO"),
                              {{QStringLiteral("CONTA"), campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->Value()},
                               {QStringLiteral("BANCO"), campo(ds, "CODIGO_BANCO")->Value()}});
            auto invalida = [&](const QString &texto) {
                PesquisarConta = true;
                MessageBox(texto, QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONWARNING);
                // The key and name are cleared but the typed number stays, so the user can see and
                // correct it. Abort then ends the post, and no code after a call to invalida runs.
                limpa({"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE"});
                Abort();
            };
            if (q->IsEmpty())
                invalida(QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"));
            if (ValorConfiguracao(QStringLiteral("UTILIZA_EMPRESA_LOCAL")).toInt() == 1
                && q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() != campo(ds, "CODIGO_EMPRESA_LOCAL")->AsFloat())
                invalida(QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"));
            campo(ds, "NOME_CONTA_CORRENTE")->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
            // The swap needs both a bank marked as working through a correspondent and an account
            // that names one. Otherwise the chosen account is kept and any correspondent left from
            // an earlier choice is removed.
            if (q->FieldByName(QStringLiteral("CORRESPONDENTE"))->AsInteger() != 1 || q->FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->IsNull()) {
                campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->Value());
                limpa({"SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE"});
            } else {
                const QVariant escolhidaConta = q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->Value();
                // The chosen bank is read now because CODIGO_BANCO is overwritten a few lines
                // below; read later, it would give the correspondent's bank.
                const QVariant escolhidoBanco = campo(ds, "CODIGO_BANCO")->Value();
                const QVariant escolhidoNumero = q->FieldByName(QStringLiteral("NUMERO_CONTA"))->Value();
                const QVariant escolhidoNome = q->FieldByName(QStringLiteral("NOME"))->Value();
                const QVariant numeroCorrespondente = q->FieldByName(QStringLiteral("NUMERO_CORRESPONDENTE"))->Value();
                // The title takes the correspondent account and the user's choice moves to the
                // correspondent columns. Choosing account 10 of bank 1, whose correspondent is
                // account 20 of bank 2, stores 20 and 2 here, with 10 in SEQ_CONTA_CORRESPONDENTE
                // and 1 in BANCO_CORRESPONDENTE. The query's column of that last name is the other
                // side, bank 2.
                campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->SetValue(q->FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->Value());
                campo(ds, "CODIGO_BANCO")->SetValue(q->FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->Value());
                campo(ds, "NUMERO_CONTA")->SetValue(numeroCorrespondente);
                campo(ds, "NOME_CONTA_CORRENTE")
                    ->SetValue(BuscaValor(QStringLiteral("NOVRA_FIN.CONTA_CORRENTE"), QStringLiteral("NOME"), QStringLiteral("NUMERO_CONTA"), QString(),
                                          numeroCorrespondente));
                campo(ds, "SEQ_CONTA_CORRESPONDENTE")->SetValue(escolhidaConta);
                campo(ds, "BANCO_CORRESPONDENTE")->SetValue(escolhidoBanco);
                campo(ds, "NUMERO_CONTA_CORRES")->SetValue(escolhidoNumero);
                campo(ds, "NOME_CONTA_CORRES")->SetValue(escolhidoNome);
                campo(ds, "NOME_BANCO_CORRESPONDENTE")
                    ->SetValue(BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), escolhidoBanco));
            }
        } else if (campo(ds, "NUMERO_CONTA")->IsNull()) {
            // An emptied number with a changed key on a correspondent title: the stored account
            // may no longer be chosen once it is inactive; an active one stays a valid choice.
            if (old_conta != new_conta && !campo(ds, "BANCO_CORRESPONDENTE")->IsNull() && !campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->IsNull()) {
                const QVariant ativa = BuscaValor(QStringLiteral("NOVRA_FIN.CONTA_CORRENTE"), QStringLiteral("ATIVA"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                                  QString(), campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->Value());
                // Anything but "S" is refused, including an account that is no longer found,
                // because its lookup gives an empty text.
                if (ativa.toString() != QLatin1String("S")) {
                    MessageBox(QStringLiteral("Número da conta inválido! Verifique!"), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
                    limpa({"SEQUENCIAL_CONTA_CORRENTE"});
                    Abort();
                }
            }
            // Without a number the title has no account, so the correspondent columns are cleared
            // as well; they would otherwise describe an account the title no longer uses.
            limpa({"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE", "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE",
                   "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"});
        }
    }
    // Read again from the row, not copied from new_banco and new_conta, because the swap may have
    // changed both columns since those were taken.
    old_banco = numero(campo(ds, "CODIGO_BANCO")->Value());
    old_conta = numero(campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->Value());
}

// Runs every rule before the row is written. A refusal raises EAbort, so the checks after it do
// not run, but values already filled in stay in the row being edited. The derived columns are
// worked out again on each post, so repeating a post after a correction is fine.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(TDataSet *ds)
{
    const bool inserindo = ds->State() == TDataSetState::dsInsert;
    if (inserindo)
        campo(ds, "MANUAL")->SetAsInteger(campo(ds, "ORIGEM")->AsString() == QLatin1String("D") ? 1 : 0);
    campo(ds, "SEQUENCIAL_ESPECIE_TITULO")
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QStringLiteral("CODIGO_ESPECIE"),
                              QString(), campo(ds, "CODIGO_ESPECIE")->Value()));
    // A company may have no parameter row, so each later use tests IsEmpty before reading a
    // column.
    auto parametros = consulta(QStringLiteral("SELECT /*PRG #4050*/ * FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                               {{QStringLiteral("EMPRESA"), campo(ds, "CODIGO_EMPRESA")->Value()}});
    // A new title of origin F is accepted only while the outgoing invoice form exists. Titles of
    // that origin already stored can still be edited.
    if (inserindo && campo(ds, "ORIGEM")->AsString() == QLatin1String("F") && !F_Faturamento_Nota_Saida)
        recusa(QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"));
    const QVariant cliente = campo(ds, "CODIGO_CLIENTE")->Value();
    // The title is described by its client, or by its commitment when it has none. The text is
    // looked up on every post, so it follows a change of client.
    campo(ds, "DESCRICAO_TITULO")
        ->SetValue(!cliente.isNull() ? BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente)
                                     : BuscaValor(QStringLiteral("NOVRA_GER.EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"), QString(),
                                                  campo(ds, "CODIGO_EMPENHO")->Value()));
    const bool unificado = ValorConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt() == 1;
    if (!EmpenhoDeReceita(campo(ds, "CODIGO_EMPENHO")->Value()))
        recusa(unificado ? QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                         : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
    if (unificado) {
        // Every title in the unified chart, whichever screen or run made it, answers to its
        // accounting account here: the commitment's own exit is not passed by all of them.
        const QVariant empenho = campo(ds, "CODIGO_EMPENHO")->Value();
        const QVariant empresa = campo(ds, "CODIGO_EMPRESA")->Value();
        const ContaContabilEmpenho conta = LeContaContabilEmpenho(empenho, empresa);
        // If the open editor is showing this same dataset, its own check is used, so the screen
        // follows too. An editor on another dataset must not be touched, hence the comparison; the
        // rule is then applied straight to the row.
        if (F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->MainTable == ds)
            F_Titulo_Receber_Novo_Detalhe->verifica_conta_contabil(empenho);
        else
            AplicaObjetoCustoDaConta(ds, conta);
        if (conta.objetosCusto > 0) {
            // The mandatory cost object is demanded only of new titles, so older ones without it
            // can still be edited. It is tested before the account's list so that an empty column
            // gets the message that names the real problem.
            if (inserindo && !parametros->IsEmpty() && parametros->FieldByName(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO"))->AsInteger() == 1
                && campo(ds, "CODIGO_OBJETO_CUSTO")->IsNull())
                recusa(QStringLiteral("Objeto de Custo Obrigatório"));
            if (!ObjetoCustoDaConta(campo(ds, "CODIGO_OBJETO_CUSTO")->Value(), conta.codigoConta))
                recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
        }
        // An account without a cost centre takes no cost object, so both columns are emptied
        // whatever was typed.
        if (conta.centroCusto == 0) {
            campo(ds, "CODIGO_OBJETO_CUSTO")->Clear();
            campo(ds, "DESCRICAO_OBJETO_CUSTO")->Clear();
        }
        if (!empenho.isNull() && !EmpenhoContaValida(empenho, empresa))
            recusa(MensagemContaContabilInvalida());
    }
    // Without the unified chart there is no account to consult, and the parameter alone decides.
    // The unified case made this demand above, only for accounts that have cost objects.
    if (!unificado && inserindo && !parametros->IsEmpty() && parametros->FieldByName(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO"))->AsInteger() == 1
        && campo(ds, "CODIGO_OBJETO_CUSTO")->IsNull())
        recusa(QStringLiteral("Objeto de Custo Obrigatório"));
    campo(ds, "TIPO_COBRANCA")
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                              campo(ds, "ID_ESPECIE_COBRANCA")->Value()));
    // Called after the refusals on origin, commitment and cost object, so a title turned down by
    // those does not get its account swapped for the correspondent.
    ValidaContaCorrente(ds);

    // A title that reimburses a supplier advance may not take the reimbursements past it.
    const QVariant adiantamento = BuscaValor(QStringLiteral("NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO"), QStringLiteral("ID_ADIANTAMENTO_FORNECEDOR"),
                                             QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), campo(ds, "CHAVE")->Value());
    // A stored link replaces the id. With no link yet, an id already set is kept, so a new title
    // that is not linked in the database can still be checked against its advance.
    if (!adiantamento.isNull())
        id_adiantamento_fornecedor = adiantamento.toDouble();
    if (id_adiantamento_fornecedor != 0) {
        // Adds what was paid on the advance's payable title and the other reimbursements. This
        // title is left out by its key because its stored value may differ from the one being
        // posted, which is added separately below.
        auto a = consulta(QStringLiteral(
                              "SELECT /*PRG #4049*/ A.DATA_CRIACAO, A.VALOR_ADIANTAMENTO,\n"
                              "       ROUND(NVL((SELECT SUM(V.VALOR_PAGO) FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR), 0), 2) VALOR_PAGO,\n"
                              "       ROUND(NVL((SELECT SUM(T.VALOR) FROM NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO R JOIN NOVRA_FIN.TITULO_RECEBER T\n"
                              "                    ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                              "                 WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR AND R.SEQUENCIAL_TITULO_RECEBER <> :CHAVE), 0), 2) TOTAL_TITULO\n"
                              "  FROM NOVRA_FIN.ADIANTAMENTO_FORNECEDOR A WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :ADIANTAMENTO"),
                          {{QStringLiteral("CHAVE"), campo(ds, "CHAVE")->Value()}, {QStringLiteral("ADIANTAMENTO"), id_adiantamento_fornecedor}});
        if (!a->IsEmpty()) {
            const double valor = campo(ds, "VALOR")->AsFloat();
            const double pago = a->FieldByName(QStringLiteral("VALOR_PAGO"))->AsFloat();
            const double outros = a->FieldByName(QStringLiteral("TOTAL_TITULO"))->AsFloat();
            const double limite = a->FieldByName(QStringLiteral("VALOR_ADIANTAMENTO"))->AsFloat();
            // With an advance of 1000, 300 paid and 500 in other reimbursements, a title of 200
            // reaches exactly 1000 and passes, while 200.01 is refused. Both sides are rounded to
            // cents so that tiny binary remainders in the sum do not refuse an exact match.
            if (arredondaValor(valor + pago + outros) > arredondaValor(limite)) {
                auto f = [](double v) { return FormatFloat(QStringLiteral("####0.00"), v); };
                recusa(QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia ") +
                       dataCurta(diaDe(a->FieldByName(QStringLiteral("DATA_CRIACAO"))->Value())) + QStringLiteral(".A somatória dos ressarcimentos: ") +
                       f(valor + outros) + QStringLiteral(" com valor compensado :") + f(pago) + QStringLiteral(", ultrapassa o valor do adiantamento:") + f(limite) +
                       QStringLiteral(". Por Favor, verifique!"));
            }
        }
    }

    // The inactive check of the editor's exits is repeated here for titles posted without passing
    // through those fields. Each entry gives the code column, its name column, where to find the
    // entity and the word for the message.
    const struct {
        const char *codigo, *nome, *tabela, *chave, *texto;
    } partes[] = {
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOVRA_FIN.CLIENTE", "CODIGO_CLIENTE", "Cliente"},
        {"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "NOVRA_FIN.CLIENTE", "CODIGO_CLIENTE", "Emitente"},
        {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "NOVRA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "Agente"},
    };
    for (const auto &p : partes) {
        const QVariant codigo = campo(ds, p.codigo)->Value();
        // Without a code, or with a code whose name is empty, there is no known party to check, so
        // the entry is skipped and not refused.
        if (numero(codigo) == 0 || campo(ds, p.nome)->AsString().isEmpty())
            continue;
        const QVariant entidade = BuscaValor(QString::fromLatin1(p.tabela), QStringLiteral("ID_ENTIDADE"), QString::fromLatin1(p.chave), QString(), codigo);
        if (EntidadeAtiva(numero(entidade)) == 0)
            recusa(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ").arg(QString::fromLatin1(p.texto)));
    }
    if (!ValidaDataEmissao(ds))
        Abort();
    // The time of day is cut from these dates, so comparing two of them compares days. Empty dates
    // stay empty.
    for (const char *c : {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO", "DATA_LUCRO_PERDA"})
        if (!campo(ds, c)->IsNull())
            campo(ds, c)->SetValue(dataBind(diaDe(campo(ds, c)->Value())));
    // Titles that do not come from invoicing count as approved by whoever created them, at the
    // time of creation. Values already filled are kept, so a real approval is not overwritten.
    if (campo(ds, "ORIGEM")->AsString() != QLatin1String("F")) {
        if (campo(ds, "USUARIO_APROVA")->IsNull())
            campo(ds, "USUARIO_APROVA")->SetValue(campo(ds, "USUARIO_CRIACAO")->Value());
        if (campo(ds, "DATA_APROVA")->IsNull())
            campo(ds, "DATA_APROVA")->SetValue(campo(ds, "DATA_CRIACAO")->Value());
    }
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(TDataSet *ds)
{
    // The advance belongs to the title just saved. Left in place, it would make the next title
    // posted answer to the same limit.
    id_adiantamento_fornecedor = 0;
    // Only the note editor that opened the list for an invoice relates the titles to it; they
    // go in the save's own transaction.
    if (!relacaoNotaSaida.isNull()) {
        const QVariantMap b{{QStringLiteral("TITULO"), campo(ds, "CHAVE")->Value()},
                            {QStringLiteral("NOTA"), relacaoNotaSaida},
                            {QStringLiteral("PEDIDO"), relacaoPedido}};
        // Checking first keeps one relation row per title and invoice: posting the title again
        // updates the order on the existing row instead of adding another. The binds are listed
        // apart because this SQL has no :PEDIDO.
        auto existe = consulta(QStringLiteral("SELECT /*PRG #4049*/ COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                                              "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                               {{QStringLiteral("TITULO"), b.value(QStringLiteral("TITULO"))}, {QStringLiteral("NOTA"), relacaoNotaSaida}});
        auto q = NovaConsulta(existe->Fields(0)->AsInteger() > 0
                                  ? QStringLiteral("UPDATE /*PRG #4049*/ NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :PEDIDO "
                                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND SEQUENCIAL_NOTA_SAIDA = :NOTA")
                                  : QStringLiteral("INSERT /*PRG #4049*/ INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                                                   "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) "
                                                   "VALUES (NOVRA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :TITULO, :PEDIDO, :NOTA)"));
        // Both statements use the same three parameters, so one loop serves either of them.
        for (auto it = b.begin(); it != b.end(); ++it)
            q->ParamByName(it.key())->SetValue(it.value());
        q->ExecSQL();
    }
    // The saved bank and account become the ones the next post compares with. This is done before
    // the second post below, which would otherwise treat the account as changed and check it
    // again.
    old_banco = numero(campo(ds, "CODIGO_BANCO")->Value());
    old_conta = numero(campo(ds, "SEQUENCIAL_CONTA_CORRENTE")->Value());
    // A due date the finance calendar moves is stored moved.
    auto p = consulta(QStringLiteral("SELECT /*PRG #4049*/ NOVRA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :VENCIMENTO) FROM DUAL"),
                      {{QStringLiteral("EMPRESA"), campo(ds, "CODIGO_EMPRESA_LOCAL")->Value()},
                       {QStringLiteral("VENCIMENTO"), campo(ds, "DATA_VENCIMENTO")->Value()}});
    const QDate prorrogado = diaDe(p->Fields(0)->Value());
    // Compared by day, so a difference in time alone does not cause another save. A null answer
    // from the calendar gives an invalid day and leaves the due date as it is.
    if (prorrogado.isValid() && prorrogado != diaDe(campo(ds, "DATA_VENCIMENTO")->Value())) {
        // Posting from inside AfterPost runs BeforePost and this method once more, now on an
        // edited row, so the rules for new titles do not repeat. The inner run stops here when the
        // calendar gives back the date just stored; a function that kept moving the date would
        // keep this going.
        ds->Edit();
        campo(ds, "DATA_VENCIMENTO")->SetValue(dataBind(prorrogado));
        ds->Post();
    }
}
