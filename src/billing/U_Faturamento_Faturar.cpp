// The billing run of the workspace: "&Faturar" checks the ticked load list, has its clients
// consulted at the tax authority, runs the order export commands and takes advance billing, the
// order consultation or the billing proper, which generates the invoices, the slips' typeable
// lines, the title numbers, the meat-trader distribution, the MDF-e record and the webhook in one
// transaction.
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Antecipado.h"
#include "billing/U_Faturamento_SQL.h"
#include "billing/U_Faturamento_Travas.h"
#include "db/DatabaseError.h"
#include "edoc/U_ConsultaClienteSefaz.h"
#include "module/DataModule_Library.h"
#include "module/U_Erro.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"
#include "vcl/Progress.h"

#include <optional>

#include <memory>

namespace {

// Keeps up to 15 significant digits and drops trailing zeros, so 1234 reads "1234" and 12.5 reads
// "12.5". From 1E15 on the text turns to exponent form. The result goes into messages and into the
// title numbers themselves.
QString textoNumero(double v) { return QString::number(v, 'g', 15); }

void aviso(const QString &texto, const QString &titulo) { MessageBox(texto, titulo, MB_OK | MB_ICONWARNING); }
void erro(const QString &texto, const QString &titulo) { MessageBox(texto, titulo, MB_OK | MB_ICONERROR); }

// Decides two things in faturar: whether the whole group is billed, with the chosen date, or the
// load list alone without one, and whether the distribution step is looked at. Case and outer
// spaces do not count.
bool ramoFrigorifico(const QString &ramo)
{
    const QString r = ramo.trimmed().toUpper();
    return r == QLatin1String("FRIG") || r == QLatin1String("SOAP");
}

// The load list and the ones grouped under it.
const char *const kGrupo = "(SELECT RG.SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO RG "
                           "WHERE NVL(RG.SEQUENCIAL_ROMANEIO_MESTRE, RG.SEQUENCIAL_ROMANEIO) = :ROMANEIO)";

// Shown at two points: when the row on the grid is not "A", and when the situation read again
// under the lock no longer is.
const QString kNaoApto = QStringLiteral("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\".");

// Reads the first column without testing for a row, so the statement has to be an aggregate
// without GROUP BY, which gives one row even when nothing matches. It must also name its parameter
// ROMANEIO.
double contagem(const QString &sql, double romaneio)
{
    auto q = NovaConsulta(sql);
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    return q->Fields(0)->AsFloat();
}

// Runs a statement that returns no rows. The callback sets the parameters before execution and has
// the query only during this call, so it must not keep the pointer.
void executaBloco(const QString &sql, const std::function<void(TQuery *)> &parametros)
{
    auto q = NovaConsulta(sql);
    parametros(q.get());
    q->ExecSQL();
}

// The tail of a title number from its first "-" on; empty when it has none.
QString cauda(const QString &numero)
{
    // "980-2" gives "-2", "980-2-A" gives "-2-A" and "980" gives an empty text. This tail is what
    // keeps the instalments of one note apart after renumbering.
    const int traco = numero.indexOf(QLatin1Char('-'));
    return traco < 0 ? QString() : numero.mid(traco);
}

// Table and key column cannot be bound as parameters, so they are written into the statement and
// have to be literals of this code; the number and the key are bound. An unchanged number sends no
// update.
void renumeraTitulo(double titulo, const QString &novo, const QString &atual, const char *tabela, const char *chave)
{
    if (novo == atual)
        return;
    executaBloco(QStringLiteral("UPDATE %1 SET NUMERO_TITULO = :NUMERO WHERE %2 = :TITULO").arg(QLatin1String(tabela), QLatin1String(chave)),
                 [&](TQuery *q) {
                     q->ParamByName(QStringLiteral("NUMERO"))->SetAsString(novo);
                     q->ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
                 });
}

// The notes whose titles take the note's number: not printed, of a company in production, of a
// category with fiscal value and without an NF-e text file yet.
QString notasRenumeraveis(const QString &romaneios)
{
    // The NVLs make missing data count as eligible: a note without a situation passes, and so does
    // an order without a category, which the LEFT JOIN keeps. A company without a row in
    // PARAMETROS drops out through the inner join. The text put in for %1 must be a bracketed list
    // or subquery that contains :ROMANEIO, because both callers bind that name.
    return QStringLiteral("SELECT /*PRG#8110*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA\n"
                          "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                          "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                          "  JOIN NOVRA_NFE.PARAMETROS PA ON PA.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
                          "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                          " WHERE P.SEQUENCIAL_ROMANEIO IN %1\n"
                          "   AND NVL(NS.SITUACAO, ' ') <> 'I' AND PA.IDENTIFICACAO_AMBIENTE_NFE = 1\n"
                          "   AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 0\n"
                          "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE A WHERE A.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)\n"
                          " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA")
        .arg(romaneios);
}

// Receivable titles of an order (and of one note of it, when given) renumbered after the note.
void renumeraTitulosReceber(double pedido, const QVariant &notaSaida, const QString &numeroNota)
{
    // A null :NOTA switches the note condition off and returns the titles of the whole order; a
    // given note restricts them to its own. An order with notes 1001 and 1002 thus gets each
    // number only on the titles tied to that note.
    auto t = NovaConsulta(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.VALOR, T.VALOR_ICMSST_ANTECIPADO\n"
                                         "  FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                                         "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                                         " WHERE R.SEQUENCIAL_PEDIDO = :PEDIDO AND (:NOTA IS NULL OR R.SEQUENCIAL_NOTA_SAIDA = :NOTA)\n"
                                         " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    t->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
    // A null QVariant carries no usable type, so the parameter is declared as Float before its
    // value is set. The meat trader's path passes such a null.
    TParam *n = t->ParamByName(QStringLiteral("NOTA"));
    n->DataType = TFieldType::Float;
    n->SetValue(notaSaida);
    t->Open();
    for (; !t->Eof(); t->Next()) {
        const QString atual = t->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
        TField *icms = t->FieldByName(QStringLiteral("VALOR_ICMSST_ANTECIPADO"));
        // A title whose whole value is the advance ICMS-ST is marked by a prefix. With note 1234,
        // title "980-2" of value 150 and ICMS-ST 150 becomes "ICMS Antecipado / 1234-2"; with
        // value 900 it becomes "1234-2". The prefix is built anew and only the tail is taken from
        // the old number, so a second pass does not double it.
        const bool antecipado = !icms->IsNull() && t->FieldByName(QStringLiteral("VALOR"))->AsFloat() == icms->AsFloat();
        const QString novo = (antecipado ? QStringLiteral("ICMS Antecipado / ") : QString()) + numeroNota + cauda(atual);
        renumeraTitulo(t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat(), novo, atual, "NOVRA_FIN.TITULO_RECEBER",
                       "SEQUENCIAL_TITULO_RECEBER");
    }
}

// Every eligible note of the load list and its group.
void atualizaNumeroTitulo(double romaneio)
{
    // Reads notes generated earlier in the same transaction, so it has to come after the billing
    // procedure. The note's key is passed along with the order, which leaves titles of the order's
    // other notes alone.
    auto notas = NovaConsulta(notasRenumeraveis(QLatin1String(kGrupo)));
    notas->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    notas->Open();
    for (; !notas->Eof(); notas->Next())
        renumeraTitulosReceber(notas->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(),
                               notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value(),
                               textoNumero(notas->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsFloat()));
}

// The meat trader's note of the load list itself: its order's receivable titles and its payable
// titles (letters of the old number, the note number, the old tail or the title's place).
void atualizaNumeroTituloMarchant(double romaneio)
{
    // The bracketed parameter stands in for the group subquery, so lists grouped under this one
    // are left out here.
    auto notas = NovaConsulta(notasRenumeraveis(QStringLiteral("(:ROMANEIO)")));
    notas->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    notas->Open();
    // No eligible note means nothing to renumber. When there are several, the code works on the
    // current row alone, which is the one with the lowest SEQUENCIAL_NOTA_SAIDA because of the
    // ORDER BY.
    if (notas->IsEmpty())
        return;
    const QString numeroNota = textoNumero(notas->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsFloat());
    // The null note takes in all receivable titles of the order. In faturar this runs after
    // atualizaNumeroTitulo, so for these titles the number written here is the one that stays.
    renumeraTitulosReceber(notas->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(), QVariant(), numeroNota);
    auto pagar = NovaConsulta(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO FROM NOVRA_FIN.RELACIONAMENTO_TITULO_PAGAR R\n"
                                             "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR\n"
                                             " WHERE R.SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY T.SEQUENCIAL_TITULO_PAGAR"));
    pagar->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    pagar->Open();
    // With note 1234, "NF980-1" becomes "NF1234-1" because its tail is kept. A second title "NF
    // 980" has no tail and becomes "NF1234-2", the 2 being its place. The place counts titles that
    // have a tail too, so it follows the key order of the whole result.
    for (int posicao = 1; !pagar->Eof(); pagar->Next(), ++posicao) {
        const QString atual = pagar->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
        QString letras;
        for (const QChar c : atual)
            if (!c.isDigit() && c != QLatin1Char('-'))
                letras += c;
        QString resto = cauda(atual);
        if (resto.isEmpty())
            resto = QStringLiteral("-") + QString::number(posicao);
        renumeraTitulo(pagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat(), letras.trimmed() + numeroNota + resto, atual,
                       "NOVRA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR");
    }
}

// The load list and its group for the business lines that bill them together.
QList<double> romaneiosDoGrupo(double romaneio)
{
    // The keys are read into a list before the caller runs a procedure for the first of them, so
    // no cursor on ROMANEIO is being stepped through while the billing changes its rows. For a
    // list that is itself grouped under another one, this gives that list alone, whereas kGrupo
    // gives nothing for it.
    auto q = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO\n"
                                         " WHERE SEQUENCIAL_ROMANEIO = :seq_romaneio OR SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio\n"
                                         " ORDER BY SEQUENCIAL_ROMANEIO"));
    q->ParamByName(QStringLiteral("seq_romaneio"))->SetAsFloat(romaneio);
    q->Open();
    QList<double> lista;
    for (; !q->Eof(); q->Next())
        lista << q->Fields(0)->AsFloat();
    return lista;
}

// The load list's situation as the workspace's search gives it now, over the search's own period
// and company; empty when the search would no longer list it.
QString situacaoAtual(TQuery *busca, double romaneio)
{
    // The search's own text becomes a subquery, so the situation is worked out by the same rules
    // that filled the grid and cannot drift from them.
    auto q = NovaConsulta(QStringLiteral("SELECT Z.TIPO_ROMANEIO FROM (\n") + faturamento_sql::romaneios()
                          + QStringLiteral("\n) Z WHERE Z.SEQUENCIAL_ROMANEIO = :ROMANEIO_FATURAR"));
    // Period and company come from the parameters of the grid's query and not from the boxes on
    // the form, which the user may have changed since the search.
    for (const char *p : {"DATA_INICIAL", "DATA_FINAL", "CODIGO_EMPRESA"})
        q->ParamByName(QString::fromLatin1(p))->SetValue(busca->ParamByName(QString::fromLatin1(p))->Value());
    // All four situations are switched on, so a list that has changed since the search is still
    // found and its new situation returned. The names must match the search's SQL letter for
    // letter, AURORIZADOS included.
    for (const char *p : {"PENDENTES", "APTOS", "FATURADOS", "AURORIZADOS"})
        q->ParamByName(QString::fromLatin1(p))->SetAsInteger(1);
    q->ParamByName(QStringLiteral("ROMANEIO_FATURAR"))->SetAsFloat(romaneio);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

}  // namespace

// Returns 0 for no list to bill, and the caller stops on it. The two count checks tell the user
// why; a ticked row that cannot be located ends without a message.
double TF_Faturamento::RomaneioSelecionadoParaFaturar()
{
    const int marcados = QtdRomaneiosSelecionados();
    if (marcados == 0) {
        aviso(QStringLiteral("Não foi selecionado um romaneio para gerar as notas fiscais."), Caption());
        return 0;
    }
    if (marcados > 1) {
        aviso(QStringLiteral("É permitido selecionar apenas 1 romaneio para gerar as notas fiscais."), Caption());
        return 0;
    }
    const TcxGridDBTableView *v = cxGrid1DBTableView1;
    const int col = v->ColumnIndex(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    double numero = 0;
    for (int r = 0; r < v->ViewRowCount(); ++r)
        if (v->ViewCellValue(r, cxRomaneio).toString() == v->Columns[size_t(cxRomaneio)].ValueChecked) {
            numero = v->ViewCellValue(r, col).toDouble();
            break;
        }
    // Locate does more than check: it moves Q_Romaneio to the ticked row, which may differ from
    // the row the cursor was on. b_faturarClick, faturar and faturamentoAntecipado all read the
    // load list from that current row, so leaving this out would bill with the data of another
    // list.
    if (numero == 0 || !Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), numero))
        return 0;
    return numero;
}

// ---- the button --------------------------------------------------------------------------------

void TF_Faturamento::b_faturarClick(QObject *)
{
    const double romaneio = RomaneioSelecionadoParaFaturar();
    if (romaneio == 0)
        return;
    // Read again at each click. The value "P" sends the run to the order consultation instead of
    // faturar, unless the list is under advance billing.
    forma_faturamento = ValorConfiguracao(QStringLiteral("forma_faturamento")).toString();
    auto campo = [this](const char *nome) { return Q_Romaneio->FieldByName(QString::fromLatin1(nome)); };
    // The switches are the load list's company's, whatever the company box shows.
    reabreParametros(campo("CODIGO_EMPRESA")->Value());
    if (parametroInteiro(QStringLiteral("HORA_SAIDA_FATURAMENTO")) == 1) {
        // A departure time never typed reads empty, or 0 where a zero was stored.
        TField *horario = campo("HORARIO_SAIDA");
        const QString saida = horario->IsNull() ? QString() : horario->AsFloat() == 0 ? QStringLiteral("0") : horario->AsString().trimmed();
        if (saida.isEmpty() || saida == QLatin1String("0")) {
            aviso(QStringLiteral("O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\"."), Caption());
            return;
        }
        // This second time is asked only of export lists, and only while the departure time switch
        // is on, since the check sits inside that block.
        if (campo("EXPORTACAO")->AsInteger() == 1 && campo("HORARIO_SAIDA_REMESSA")->AsString().trimmed().isEmpty()) {
            aviso(QStringLiteral("O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no Romaneio antes de faturar\"."), Caption());
            return;
        }
    }
    // This is the situation as of the last search, good enough to turn the user away early. The
    // answer that counts is taken by faturar through situacaoAtual once the list is locked.
    if (campo("TIPO_ROMANEIO")->AsString() != QLatin1String("A")) {
        aviso(kNaoApto, Caption());
        return;
    }
    if (FparametroControleDataFaturamento == 1) {
        // Closed and opened again to get the day's present state instead of the one loaded
        // earlier. A day without a record is treated like "P", not opened; "F" is closed; another
        // value lets the run go on.
        Q_ControleDataFaturamento->Close();
        Q_ControleDataFaturamento->Open();
        const QString situacao =
            Q_ControleDataFaturamento->IsEmpty() ? QString() : Q_ControleDataFaturamento->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (situacao.isEmpty() || situacao == QLatin1String("P")) {
            aviso(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta!"), Caption());
            return;
        }
        if (situacao == QLatin1String("F")) {
            aviso(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada!"), Caption());
            return;
        }
    }

    // The clients at the tax authority, when a category of the load list's orders asks for it.
    const double aConsultar = contagem(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO P "
                                                      "LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                                                      "WHERE NVL(C.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1 AND P.SEQUENCIAL_ROMANEIO IN ")
                                           + QLatin1String(kGrupo),
                                       romaneio);
    // An order without a category, or whose category leaves the switch null, counts as one to
    // consult because of the NVL. The step is skipped only when the category of each order in the
    // group holds another value than 1, or the group has no orders.
    if (aConsultar > 0) {
        std::unique_ptr<TF_FaturamentoConsultaClienteSefaz> consulta(CreateForm<TF_FaturamentoConsultaClienteSefaz>());
        consulta->gerenciaConsultaClienteSefaz(romaneio);
        // The form is never shown here; it does the consultation and leaves its outcome in its
        // members. A blocked client ends the run with no choice. Orders that could not be
        // consulted are tested after that, and need both the user's consent and a true result from
        // validarPedidosSemConsulta.
        if (consulta->bloqueado) {
            erro(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + textoNumero(romaneio) + QStringLiteral(") possui Cliente(s) Bloqueado(s). \r")
                     + consulta->sMsg,
                 Caption());
            return;
        }
        if (consulta->qtdeNaoConsultado > 0) {
            if (MessageBox(QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Faturar?"),
                           QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION)
                != IDYES)
                return;
            if (!consulta->validarPedidosSemConsulta())
                return;
        }
    }

    // A failed export is reported but does not stop the billing, unlike the checks before it.
    // Refused routine names were already handled order by order inside the method, so what arrives
    // here is something else, such as a database error.
    try {
        GeraArquivosExportacaoPedido(romaneio);
    } catch (const std::exception &) {
        erro(MensagemDaExcecao(std::current_exception()), Caption());
    }

    // The MAX makes one flagged container enough to put the whole load list under advance billing:
    // flags 0, 0 and 1 give 1. The outer NVL turns the null of a list without containers into 0.
    const double antecipado = contagem(QStringLiteral("SELECT NVL(MAX(NVL(C.FATURAMENTO_ANTECIPADO, 0)), 0) FROM NOVRA_VEN.CONTAINER C "
                                                      "JOIN NOVRA_VEN.PEDIDO P ON C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                                                      "WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                                       romaneio);

    // The order of the two tests matters: VerificaICMSRetido is called only for a list that
    // UtilizaICMSSTRet reports as having such items. GeraLogNovra runs only when the user chose to
    // go on in spite of the shortage.
    if (UtilizaICMSSTRet(romaneio) > 0 && !VerificaICMSRetido(romaneio)) {
        if (MessageBox(QStringLiteral("O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido Anteriormente, porém não foi "
                                      "encontrado quantidade suficiente destes produtos nas Notas de Entrada! Deseja continuar?"),
                       QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION)
            != IDYES)
            return;
        GeraLogNovra(romaneio);
    }

    // Advance billing is tested first and so wins over the billing form "P".
    if (antecipado != 0) {
        faturamentoAntecipado();
    } else if (forma_faturamento != QLatin1String("P")) {
        faturar();
    } else {
        std::unique_ptr<TF_Faturamento_Consulta_Pedidos> pedidos(CreateForm<TF_Faturamento_Consulta_Pedidos>(this));
        pedidos->Q_Pedidos->Close();
        pedidos->Q_Pedidos->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(romaneio);
        pedidos->Q_Pedidos->Open();
        pedidos->ShowModal();
        // The form is destroyed here and not at the end of the block, so it is gone before the
        // panel is refreshed.
        pedidos.reset();
        if (FparametroControleDataFaturamento == 1)
            AtualizaPainel();
    }

    // Reached after all three ways of billing, also when the user cancelled or a check inside
    // faturar ended it early. An exception passes it by.
    LimpaEnvioArquivoFaturamento(romaneio);
    // faturar leaves Timer1 stopped when it returns, so it is started again here if automatic
    // search is on. Otherwise the list is searched again once.
    if (parametroInteiro(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO")) == 1)
        Timer1->SetEnabled(true);
    else
        ReabreRomaneio(romaneio);
}

// ---- the billing proper ------------------------------------------------------------------------

void TF_Faturamento::faturar()
{
    // Stopped before anything is read, because the message boxes below let timer events through.
    // b_faturarClick decides afterwards whether it runs again.
    Timer1->SetEnabled(false);
    auto campo = [this](const char *nome) { return Q_Romaneio->FieldByName(QString::fromLatin1(nome)); };
    // campo reads the current row of Q_Romaneio each time it is called, far down into the run. The
    // query must therefore not be moved or reopened before the billing is committed.
    const double romaneio = campo("SEQUENCIAL_ROMANEIO")->AsFloat();
    const double empresaRomaneio = campo("CODIGO_EMPRESA")->AsFloat();
    const bool frigorifico = ramoFrigorifico(RamoAtividadeEmpresa(empresaRomaneio));

    // Exported quantities against the billed weight of the items loaded without a reader.
    {
        // A list without export quantities gives no rows and passes. Otherwise the quantities are
        // summed by order and product, and each sum needs its counterpart among the order's items.
        auto exportacao = NovaConsulta(QStringLiteral(
            "SELECT P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, PR.SEQUENCIAL_PRODUTO,\n"
            "       SUM(E.QUANTIDADE_EXPORTADA) QUANTIDADE_EXPORTADA\n"
            "  FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO E\n"
            "  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO\n"
            "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
            "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
            " GROUP BY P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.SEQUENCIAL_PRODUTO\n"
            " ORDER BY P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.SEQUENCIAL_PRODUTO"));
        exportacao->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        exportacao->Open();
        for (; !exportacao->Eof(); exportacao->Next()) {
            auto item = NovaConsulta(QStringLiteral("SELECT NVL(I.QUANTIDADE_PESO, 0) QUANTIDADE_PESO FROM NOVRA_VEN.ITEM_PEDIDO I\n"
                                                    "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                                                    " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND I.SEQUENCIAL_PRODUTO = :PRODUTO\n"
                                                    "   AND I.MODO_EMBARQUE = 'B' AND P.SITUACAO = 'A'\n"
                                                    " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
            item->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(exportacao->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
            item->ParamByName(QStringLiteral("PRODUTO"))->SetAsFloat(exportacao->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
            item->Open();
            const QString descricao = exportacao->FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->AsString();
            // No row means that the exported product has no item with MODO_EMBARQUE 'B' in an
            // order of situation 'A'. That stops the billing as firmly as a wrong quantity does.
            if (item->IsEmpty()) {
                aviso(QStringLiteral("ATENÇÃO! Produto : ") + descricao + QStringLiteral(", não encontrato para o Faturamento!"), Caption());
                return;
            }
            const double peso = item->Fields(0)->AsFloat();
            const double exportada = exportacao->FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->AsFloat();
            // The comparison is exact, with no tolerance: 100.5 against 100.5 passes, 100.5
            // against 100.4 stops the run.
            if (peso != exportada) {
                aviso(QStringLiteral("ATENÇÃO! O produto: ") + descricao + QStringLiteral(", possui a quantidade a faturar de ( ") + textoNumero(peso)
                          + QStringLiteral(" ) e a quantidade exportada de ( ") + textoNumero(exportada) + QStringLiteral(" ) !"),
                      Caption());
                return;
            }
        }
    }

    // Two separate conditions follow. The first reads the table again and stops a list with FRETE
    // 'E', modality 0 and a freight value that is null or 0. The second goes by the grid's row and
    // stops modality 0 without a closing date, whatever the value.
    if (parametroInteiro(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO")) == 1) {
        auto frete = NovaConsulta(QStringLiteral("SELECT CODIGO_MODALIDADE_FRETE, DATA_FECHAMENTO_FRETE FROM NOVRA_VEN.ROMANEIO\n"
                                                 " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND FRETE = 'E' AND NVL(VALOR_FRETE, 0) = 0"));
        frete->ParamByName(QStringLiteral("ROMANEIO"))->SetAsInteger(int(romaneio));
        frete->Open();
        // The null test is needed because 0 is a real modality here: a list with no modality at
        // all must pass, not be taken for 0.
        if (!frete->IsEmpty() && !frete->Fields(0)->IsNull() && frete->Fields(0)->AsInteger() == 0) {
            aviso(QStringLiteral("ATENÇÃO! Valor do Frete não informado no Romaneio."), Caption());
            return;
        }
        if (!campo("CODIGO_MODALIDADE_FRETE")->IsNull() && campo("CODIGO_MODALIDADE_FRETE")->AsInteger() == 0
            && campo("DATA_FECHAMENTO_FRETE")->IsNull()) {
            aviso(QStringLiteral("ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do Romaneio: ")
                      + textoNumero(romaneio),
                  Caption());
            return;
        }
    }

    // Stays empty while the parameters query is closed. An empty value acts like any other than
    // "A": the check below is skipped, and the user is asked about the distribution after the
    // notes are generated.
    const QString distribuicao = Q_Parametros->Active() ? Q_Parametros->FieldByName(QStringLiteral("DISTRIBUICAO_MARCHANT"))->AsString() : QString();
    const bool marchant = campo("MARCHANT")->AsFloat() > 0;
    // Under "A" the meat trader's note is generated later without a question, so a distribution
    // with at least one item has to exist beforehand. Here MARCHANT counts for any business line,
    // but DISTRIBUIR "C" only for those ramoFrigorifico accepts.
    if (distribuicao == QLatin1String("A") && (marchant || (campo("DISTRIBUIR")->AsString() == QLatin1String("C") && frigorifico))) {
        const double distribuidos = contagem(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT D\n"
                                                            "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO\n"
                                                            " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                                                            "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM I\n"
                                                            "                WHERE I.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT)"),
                                             romaneio);
        if (distribuidos == 0) {
            ShowMessage(QStringLiteral("É necessário fazer a distribuição! "));
            return;
        }
    }

    // The switch disables the check, so 0 means that weighing is looked at. A list without a
    // weighing, null or 0, is stopped only if it requires one; a list with a weighing is stopped
    // if that weighing has no gross weight.
    if (parametroInteiro(QStringLiteral("DESABILITAR_PESAGEM_BALANCAO")) == 0) {
        if (campo("ID_PESAGEM")->IsNull() || campo("ID_PESAGEM")->AsFloat() == 0) {
            if (campo("OBRIGA_CONFERENCIA_PESAGEM")->AsFloat() > 0) {
                erro(QStringLiteral("Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe a pesagem para continuar com o "
                                    "faturamento!"),
                     Caption());
                return;
            }
        } else {
            auto pesagem = NovaConsulta(QStringLiteral("SELECT PESO_BRUTO, DATA_CRIACAO FROM NOVRA_PEC.PESAGEM WHERE ID_PESAGEM = :ID"));
            pesagem->ParamByName(QStringLiteral("ID"))->SetAsFloat(campo("ID_PESAGEM")->AsFloat());
            pesagem->Open();
            if (!pesagem->IsEmpty() && (pesagem->Fields(0)->IsNull() || pesagem->Fields(0)->AsFloat() == 0)) {
                TField *criacao = pesagem->Fields(1);
                // The creation date may arrive as a date and time or as a number of days, and the
                // two need different conversions. A null becomes an invalid QDate, which prints as
                // an empty text in the message.
                const QDate dia = criacao->IsNull() ? QDate()
                                  : criacao->DataType() == TFieldType::DateTime ? criacao->AsDateTime().date()
                                                                                : sys::daysToDateTime(criacao->AsFloat()).date();
                aviso(QStringLiteral("ATENÇÃO! A Pesagem número ") + textoNumero(campo("ID_PESAGEM")->AsFloat()) + QStringLiteral(" do dia ")
                          + dia.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" não possui \"Peso Bruto\" informado!"),
                      Caption());
                return;
            }
        }
    }

    if (!VerificaDiferencaPeso(romaneio))
        return;

    {
        auto pendentes = NovaConsulta(QStringLiteral("SELECT COUNT(*) PEDIDOS, NVL(SUM(CASE WHEN P.SITUACAO = 'E' THEN 1 ELSE 0 END), 0) PENDENTES\n"
                                                     "  FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO IN ")
                                      + QLatin1String(kGrupo));
        pendentes->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        pendentes->Open();
        // Five orders with five in situation 'E' stop the run; five with four go on. A group
        // without orders compares 0 with 0 and stops with the same message.
        if (pendentes->Fields(0)->AsFloat() == pendentes->Fields(1)->AsFloat()) {
            aviso(QStringLiteral("Todos os pedidos deste romaneio estão com a situação Pendente. \r\n"
                                 "Para faturar é necessário que haja pelo menos um pedido Aprovado."),
                  Caption());
            return;
        }
    }

    // The last question before the transaction starts. Until here nothing of this run is locked,
    // so a dialog left open does not hold up other workstations; the price is that the situation
    // has to be read again afterwards.
    if (MessageBox(QStringLiteral("Confirma a geração do Faturamento ?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;

    // The day is taken from whichever date box belongs to the control setting, with the time set
    // to midnight. It reaches only the calls that have a :data parameter: the group billing and
    // the meat trader's note. The single-list call sends no date.
    const QDate diaFaturamento = FparametroControleDataFaturamento == 1 ? AdrockDateTimeEdit3_new->date() : AdrockDateTimeEdit3->date();
    const QDateTime dataFaturamento(diaFaturamento, QTime(0, 0));
    TDatabase *db = DataModule_Library->Database1;
    // Looked up before the transaction and handed to EnviaWebhookReclassificacao at the end, which
    // then does not query the setting while the load lists are locked.
    const bool webhookConfigurado = RecursoAPIConfigurado(QStringLiteral("BrelvanaWebhooks"), QStringLiteral("Reclassificacao"));
    bool geraPorCliente = false;
    // The notes of the load list and its group, to tell whether the run billed anything.
    const QString notasDoGrupo =
        QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA N WHERE NVL(N.SITUACAO, ' ') <> 'C' AND N.SEQUENCIAL_ROMANEIO IN ") + QLatin1String(kGrupo);
    // If a transaction is already open, the run joins it, and the Commit or Rollback below then
    // ends that one as a whole.
    if (!db->InTransaction())
        db->StartTransaction();
    // The load lists to bill are locked before anything of them is read again: a workstation
    // billing or closing them now answers at once, and one that billed them since the search
    // was read is seen here.
    double notasAntes = 0;
    try {
        TravaRomaneio(romaneio, frigorifico);
        // The order is lock, then read: read first, and another workstation could still bill the
        // list in between. Any answer but "A", the empty one included, gives the locks back
        // through the rollback.
        if (situacaoAtual(Q_Romaneio, romaneio) != QLatin1String("A")) {
            db->Rollback();
            aviso(kNaoApto, Caption());
            return;
        }
        // Counted under the lock, so the later comparison sees this run's notes alone. With 3
        // notes before, 3 afterwards means that nothing was billed and 5 means two new notes.
        notasAntes = contagem(notasDoGrupo, romaneio);
    } catch (...) {
        // The transaction may already be over when the exception arrives, for instance after the
        // rollback just above, hence the test.
        if (db->InTransaction())
            db->Rollback();
        throw;
    }
    // Generation, slips, title numbers, distribution, manifest, webhook.
    std::optional<TProgresso> progresso;
    // The 6 is the number of Passo calls on the way to the commit. A stage added or removed has to
    // change both.
    progresso.emplace(QStringLiteral("Faturamento do romaneio ") + textoNumero(romaneio), 6);
    try {
        const bool linhaDigitavel = parametroInteiro(QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE")) == 1;
        LblMensagem->setVisible(linhaDigitavel);
        LblMensagem->SetCaption(QStringLiteral("Gerando o Faturamento..."));
        // Lets the label be painted before the database calls keep this thread busy.
        Application()->ProcessMessages();

        // These lines bill the master and its grouped lists one by one, in key order, within the
        // one transaction: a failure at the third list also undoes the first two.
        if (frigorifico)
            for (const double r : romaneiosDoGrupo(romaneio))
                executaBloco(QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:seq_romaneio, :data); END;"), [&](TQuery *q) {
                    q->ParamByName(QStringLiteral("seq_romaneio"))->SetAsFloat(r);
                    q->ParamByName(QStringLiteral("data"))->SetAsDateTime(dataFaturamento);
                });
        else
            executaBloco(QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:seq_romaneio); END;"),
                         [&](TQuery *q) { q->ParamByName(QStringLiteral("seq_romaneio"))->SetAsFloat(romaneio); });
        progresso->Passo(QStringLiteral("notas geradas"));

        // Orders with nothing left to bill give no note: nothing to go on with, nothing to confirm.
        if (contagem(notasDoGrupo, romaneio) == notasAntes) {
            // Rolling back drops whatever the procedure changed without producing a note and frees
            // the locked lists before the message box waits for the user.
            if (db->InTransaction())
                db->Rollback();
            LblMensagem->setVisible(false);
            aviso(QStringLiteral("Os pedidos do Romaneio ") + textoNumero(romaneio)
                      + QStringLiteral(" não possuem itens a faturar. Nenhuma nota fiscal foi gerada."),
                  Caption());
            return;
        }

        // Typeable lines of the slips, only when no account of the orders registers its own.
        {
            auto contas = NovaConsulta(QStringLiteral("SELECT COUNT(*) QUANTIDADE_CONTAS FROM NOVRA_FIN.CONTA_CORRENTE_ESPECIE CE\n"
                                                      "  JOIN NOVRA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = CE.SEQUENCIAL_CONTA_CORRENTE\n"
                                                      " WHERE CC.TIPO_REMESSA IN ('PM', 'PA')\n"
                                                      "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                                                      "                  AND P.ID_ESPECIE_COBRANCA = CE.ID_ESPECIE_COBRANCA AND P.CODIGO_EMPRESA = CE.CODIGO_EMPRESA)"));
            contas->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
            contas->Open();
            // All three conditions are needed: no account of remittance type 'PM' or 'PA' for the
            // orders, the typeable line switched on, and at least one slip on the load list.
            if (contas->Fields(0)->AsFloat() == 0 && linhaDigitavel && campo("QUANTIDADE_BOLETOS")->AsFloat() > 0) {
                LblMensagem->SetCaption(QStringLiteral("Atualizando Linha Digitável..."));
                LblMensagem->SetCaption(QStringLiteral("Gerando Boleto para os Títulos do Romaneio ") + textoNumero(romaneio) + QStringLiteral(" ..."));
                // The slips have to be generated first, since the procedure after it fills in
                // their typeable lines.
                GeraBoletosRomaneio(true, romaneio);
                // Inside the billing's transaction: the run commits once, at its end.
                executaBloco(QStringLiteral("BEGIN novra_nfe.pkg_nota_fiscal.atualiza_linha_digitavel(p_sequencial_romaneio => :p_sequencial_romaneio, "
                                            "p_codigo_empresa => :p_codigo_empresa); END;"),
                             [&](TQuery *q) {
                                 q->ParamByName(QStringLiteral("p_sequencial_romaneio"))->SetAsFloat(romaneio);
                                 q->ParamByName(QStringLiteral("p_codigo_empresa"))->SetAsFloat(empresaRomaneio);
                             });
            }
        }

        progresso->Passo(QStringLiteral("boletos"));
        atualizaNumeroTitulo(romaneio);
        progresso->Passo(QStringLiteral("títulos"));

        if (frigorifico) {
            // The grid's row dates from the last search, so the stored DISTRIBUIR is read as well.
            // A "C" in either place, or a meat trader on the list, opens the distribution.
            const QVariant distribuirGravado = BuscaValor(QStringLiteral("NOVRA_VEN.ROMANEIO"), QStringLiteral("DISTRIBUIR"),
                                                          QStringLiteral("SEQUENCIAL_ROMANEIO"), QString(), romaneio);
            if (marchant || campo("DISTRIBUIR")->AsString() == QLatin1String("C") || distribuirGravado.toString() == QLatin1String("C")) {
                // Any setting but "A" leaves the choice to the user. A yes only notes the wish in
                // geraPorCliente, and nothing is distributed inside this transaction; a no leaves
                // the billing as it is.
                if (distribuicao != QLatin1String("A")) {
                    if (MessageBox(QStringLiteral("Deseja distribuir?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                        // The per-client invoice generation opens once the billing is committed.
                        distribuido = true;
                        geraPorCliente = true;
                    } else {
                        distribuido = false;
                    }
                } else {
                    distribuido = true;
                    executaBloco(QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT(:sequencial_romaneio, :data); END;"), [&](TQuery *q) {
                        q->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(romaneio);
                        q->ParamByName(QStringLiteral("data"))->SetAsDateTime(dataFaturamento);
                    });
                    // Comes after the procedure because it looks for the note just generated and
                    // gives its number to the receivable and payable titles.
                    atualizaNumeroTituloMarchant(romaneio);
                }
            }
        }

        progresso->Passo(QStringLiteral("distribuição"));
        // Follows the same split as the billing: a record for each list of the group where they
        // are billed together, otherwise for this list alone.
        if (UtilizaMDFeAutomatico(empresaRomaneio))
            for (const double r : frigorifico ? romaneiosDoGrupo(romaneio) : QList<double>{romaneio})
                executaBloco(QStringLiteral("BEGIN NOVRA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); END;"),
                             [&](TQuery *q) { q->ParamByName(QStringLiteral("seq_romaneio"))->SetAsFloat(r); });

        progresso->Passo(QStringLiteral("MDF-e"));
        // Still before the commit, so an exception thrown here takes the whole billing back with
        // it.
        EnviaWebhookReclassificacao(textoNumero(romaneio), QStringLiteral("I"), webhookConfigurado);
        progresso->Passo(QStringLiteral("concluído"));

        if (db->InTransaction())
            db->Commit();
    } catch (...) {
        // Undoes all stages together: notes, slips, title numbers, distribution and MDF-e. The
        // exception is passed on, so b_faturarClick does not reach its clean-up and new search.
        if (db->InTransaction())
            db->Rollback();
        LblMensagem->setVisible(false);
        throw;
    }
    // Destroyed by hand so that the progress is gone before the closing message waits for an
    // answer.
    progresso.reset();
    LblMensagem->SetCaption(QStringLiteral("Processamento Concluído!"));
    MessageBox(QStringLiteral("Processamento Concluído!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    LblMensagem->setVisible(false);
    if (geraPorCliente)
        AbreGeraNotaSaida();
    // Only now may the query be reopened, since nothing below reads the billed list through campo.
    // The reopening brings the new situation to the grid.
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    if (FparametroControleDataFaturamento == 1)
        AtualizaPainel();
}

// ---- advance billing ---------------------------------------------------------------------------

void TF_Faturamento::faturamentoAntecipado()
{
    std::unique_ptr<TF_FaturamentoAntecipadoContainer> dialogo(CreateForm<TF_FaturamentoAntecipadoContainer>(this));
    // Cancelling leaves before the reopening guard exists, so the search result stays untouched.
    if (dialogo->ShowModal() != mrOk)
        return;
    const double nota = dialogo->SequencialNotaFiscalAntecipada;
    // The key is copied while Q_Romaneio still stands on the ticked row; the procedure call works
    // with this copy.
    const double romaneio = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    // A guard whose destructor reads the search again on each way out from here: no note given,
    // success, or an exception from the procedure. It swallows its own errors because an exception
    // leaving a destructor would end the program.
    struct Reabre {
        TQuery *q;
        ~Reabre()
        {
            try {
                q->Close();
                q->Open();
            } catch (...) {
            }
        }
    } reabre{Q_Romaneio};
    // A zero or negative key means that the dialog was confirmed without a note. The procedure is
    // not called, but the guard still reopens the search.
    if (nota <= 0) {
        MessageBox(QStringLiteral("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado."), Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    // A single procedure call, with no transaction opened or committed here, unlike in faturar.
    executaBloco(QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(SEQUENCIAL_ROMANEIO => :SEQUENCIAL_ROMANEIO, "
                                "NOTA_ANTECIPADA => :NOTA_ANTECIPADA); END;"),
                 [&](TQuery *q) {
                     q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
                     q->ParamByName(QStringLiteral("NOTA_ANTECIPADA"))->SetAsFloat(nota);
                 });
}

// ---- "Pe&didos" --------------------------------------------------------------------------------

void TF_Faturamento::b_PedidosClick(QObject *)
{
    // Exactly one ticked list is required, as for billing, but this button goes by the grid alone
    // and leaves the cursor of Q_Romaneio where it is.
    const int marcados = QtdRomaneiosSelecionados();
    if (marcados == 0) {
        aviso(QStringLiteral("Não foi selecionado um romaneio para exibir os pedidos."), Caption());
        return;
    }
    if (marcados > 1) {
        aviso(QStringLiteral("É permitido selecionar apenas 1 romaneio para exibir os pedidos ."), Caption());
        return;
    }
    const TcxGridDBTableView *v = cxGrid1DBTableView1;
    const int col = v->ColumnIndex(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    double romaneio = 0;
    // The loop has no break and would keep the last ticked row; the checks above make sure that
    // there is only one.
    for (int r = 0; r < v->ViewRowCount(); ++r)
        if (v->ViewCellValue(r, cxRomaneio).toString() == v->Columns[size_t(cxRomaneio)].ValueChecked)
            romaneio = v->ViewCellValue(r, col).toDouble();
    // Kept off while the detail form is open, since a modal form still lets timer events through.
    // The inner block destroys the form before ReativaTimer is called.
    Timer1->SetEnabled(false);
    {
        std::unique_ptr<TF_Faturamento_Detalhe> detalhe(CreateForm<TF_Faturamento_Detalhe>(this));
        // The parameter is set while the query is closed, so the opening that follows reads the
        // orders of this list.
        detalhe->Q_Pedido->Close();
        detalhe->Q_Pedido->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(romaneio);
        detalhe->Q_Pedido->Open();
        detalhe->ShowModal();
    }
    ReativaTimer();
}
