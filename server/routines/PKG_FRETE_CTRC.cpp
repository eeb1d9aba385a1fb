// NOVRA_PEC.PKG_FRETE_CTRC, the paper road freight bills (CTRC) of a load list:
// - GERAR_FRETE (load list, sender, price, cargo nature, payer, observation, carrier, charged
//   weight, freight value, notes' weight, price type): one pending bill per recipient of the notes
//   under NOVRA.CLAUSULA_IN key 1 that belong to the load list, are neither cancelled nor returned
//   and have no bill yet, with its transported notes; the charged weight and, in automatic mode
//   (no price row), the freight total are shared by the recipients' weights;
// - CANCELA_FRETE (bill): undoes what GERA_NOTA made and cancels it ('C');
// - GERA_NOTA (bill, payable cost object, observation, payable due date, receivable cost object,
//   species, receivable due date, receivable observation, receivable account, payable account):
//   the freight supplier's incoming note (or payable title in titles mode) when the payable
//   account is not 0, and the payer's receivable title when the species is not 0; once per bill;
// - DESFAZER_NOTA (bill): removes the incoming note and titles while none of them is settled.
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "Travas.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

using namespace oracle;

namespace {

// Writes a key in full for the messages. The default format of QString::number would turn 1234567
// into 1.23457e+06.
QString numero(double v) { return QString::number(v, 'f', 0); }

// Reads a number that may arrive as text: " 12.5 " gives 12.5, with the dot as decimal sign
// whatever the locale. Null and unreadable text give 0, which the procedures below treat as "not
// given".
double numeroOuZero(const QVariant &v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : v.toDouble();
}

// Fetches the first row of a query into valores and returns true, or returns null when there is
// none. In that case valores is left as it was, so a caller that passes an empty vector can also
// tell by its size.
QVariant linha(Session &s, const QString &sql, const QVariantMap &binds, std::vector<QVariant> *valores)
{
    const db::ExecResult r = s.exec(sql, binds);
    if (r.result.rows.empty())
        return QVariant();
    *valores = r.result.rows.front();
    return true;
}

// The city of NOVRA_FIN.CIDADE an entity lives in: by its IBGE code, else by name and state.
QVariant cidadeEntidade(Session &s, const QVariant &entidade)
{
    // The entity's IBGE code is compared as text, hence TO_CHAR on the numeric side. MIN gives one
    // row in any case, null when the entity has no code or no city carries it, and that leads on
    // to the search by name.
    const QVariant porCodigo = s.scalar(QStringLiteral("SELECT MIN(C.ID_CIDADE) FROM NOVRA_FIN.CIDADE C JOIN NOVRA_VEN.ENTIDADE E "
                                                       "ON E.CODIGO_MUNICIPIO_IBGE = TO_CHAR(C.CODIGO_MUNICIPIO_IBGE) WHERE E.ID_ENTIDADE = :e"),
                                        {{QStringLiteral("e"), entidade}});
    if (!porCodigo.isNull())
        return porCodigo;
    // The state is part of the match because different states can have cities of the same name.
    // Upper and lower case do not matter, but accents and spacing must agree.
    const QVariant porNome = s.scalar(QStringLiteral("SELECT MIN(C.ID_CIDADE) FROM NOVRA_FIN.CIDADE C JOIN NOVRA_VEN.ENTIDADE E "
                                                     "ON UPPER(E.CIDADE) = UPPER(C.DESCRICAO) AND E.UF = C.UF WHERE E.ID_ENTIDADE = :e"),
                                      {{QStringLiteral("e"), entidade}});
    // A missing city refuses the call, so callers can store the result without testing it for
    // null.
    if (porNome.isNull())
        raiseApplicationError(20802, QStringLiteral("Cidade da entidade %1 não cadastrada.").arg(entidade.toString()));
    return porNome;
}

// Reads a bill and locks its row: with FOR UPDATE a second session working on the same bill waits
// until this transaction ends and then sees its result. Callers use the columns by position: 0
// status, 1 incoming note, 2 payable, 3 receivable, 4 company, 5 number, 6 series, 7 total, 8
// payer, 9 sender, 10 recipient. A column added to the SELECT belongs at the end.
std::vector<QVariant> frete(Session &s, double id)
{
    std::vector<QVariant> f;
    if (linha(s,
              QStringLiteral("SELECT SITUACAO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                             "NUMERO_CTRC, SERIE, NVL(VALOR_TOTAL, 0), QUEMPAGA, ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO "
                             "FROM NOVRA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :f FOR UPDATE"),
              {{QStringLiteral("f"), id}}, &f)
            .isNull())
        raiseApplicationError(20805, QStringLiteral("CTRC %1 não encontrado.").arg(numero(id)));
    return f;
}

// Removes the incoming note and titles of a bill; a settled title refuses.
void desfaz(Session &s, double id)
{
    // Reads the bill again even when CANCELA_FRETE has just done so; the row lock is already held
    // by this transaction, so it does not wait for itself.
    const std::vector<QVariant> f = frete(s, id);
    const QVariantMap pagar{{QStringLiteral("t"), f[2]}}, receber{{QStringLiteral("t"), f[3]}};
    // Both titles are checked before the first DELETE, so a settled receivable also keeps the
    // payable and the incoming note in place. A link that is null was never generated and needs no
    // check.
    if (!f[2].isNull() && !s.scalar(QStringLiteral("SELECT DATA_BAIXA FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t"), pagar).isNull())
        raiseApplicationError(20806, QStringLiteral("O título a pagar do CTRC %1 já foi baixado.").arg(f[5].toString()));
    if (!f[3].isNull() && !s.scalar(QStringLiteral("SELECT DATA_BAIXA FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t"), receber).isNull())
        raiseApplicationError(20807, QStringLiteral("O título a receber do CTRC %1 já foi baixado.").arg(f[5].toString()));
    if (!f[1].isNull())
        s.exec(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"), {{QStringLiteral("n"), f[1]}});
    if (!f[2].isNull())
        s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t"), pagar);
    if (!f[3].isNull())
        s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t"), receber);
    // Clearing the links is what lets GERA_NOTA run again, as it refuses a bill that still has an
    // incoming note or a title.
    s.exec(QStringLiteral("UPDATE NOVRA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_ENTRADA = NULL, SEQUENCIAL_TITULO_PAGAR = NULL, "
                          "SEQUENCIAL_TITULO_RECEBER = NULL, SEQUENCIAL_NOTA_SAIDA_FRETE = NULL WHERE ID_FRETE_CTRC = :f"),
           {{QStringLiteral("f"), id}});
}

// One bill in the making: a recipient, his notes and their sums. Beyond the six named fields each
// row also holds the recipient's entity at 6 and the client code at 7.
struct Grupo {
    QVariant destinatario;
    std::vector<std::vector<QVariant>> notas;  // SEQUENCIAL, NOTA_SAIDA, SERIE, DATA_EMISSAO, VALOR_TOTAL, PESO
    double peso = 0;
    double valor = 0;
};

const bool registered = [] {
    // Checks its input, groups the selected notes by recipient, takes the numbering lock and then
    // writes, for each group, the bill, its notes and its list of invoice numbers. The caller must
    // have put the keys of the chosen notes into NOVRA.CLAUSULA_IN under key 1 beforehand.
    registerProcedure(QStringLiteral("NOVRA_PEC.PKG_FRETE_CTRC.GERAR_FRETE"), [](Session &s, Args &a) -> QVariant {
        const QVariant romaneio = a.value(0, "SEQUENCIAL_ROMANEIO");
        const QVariant remetente = a.value(1, "ID_ENTIDADE_REMETENTE");
        // 0, also the result of a null argument, means that there is no price row and selects the
        // automatic mode below.
        const double precoFrete = numeroOuZero(a.value(2, "ID_PRECO_FRETE"));
        const double natureza = numeroOuZero(a.value(3, "ID_NATUREZA_CARGA"));
        // GERA_NOTA later reads this value to choose who is charged: 0 is the sender, any other
        // value the recipient.
        const int quemPaga = int(numeroOuZero(a.value(4, "QUEM_PAGA")));
        const QString observacao = a.value(5, "OBSERVACAO").toString();
        const double transportadora = numeroOuZero(a.value(6, "SEQUENCIAL_TRANSPORTADORA"));
        const double considerarPeso = numeroOuZero(a.value(7, "CONSIDERAR_PESO"));
        const double valorFrete = numeroOuZero(a.value(8, "VALOR_FRETE"));
        const int tipoFrete = int(numeroOuZero(a.value(10, "TIPO_FRETE")));
        // Tested as a number, so null and 0 are both refused as "not informed" before the lookup
        // that would report an unregistered sender.
        if (numeroOuZero(remetente) == 0)
            raiseApplicationError(20801, QStringLiteral("Informe o remetente do frete."));
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = :e"), {{QStringLiteral("e"), remetente}}).toInt() == 0)
            raiseApplicationError(20801, QStringLiteral("Remetente %1 não cadastrado.").arg(remetente.toString()));
        if (natureza == 0)
            raiseApplicationError(20803, QStringLiteral("Informe a natureza da carga."));
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :n"), {{QStringLiteral("n"), natureza}}).toInt() == 0)
            raiseApplicationError(20803, QStringLiteral("Natureza de carga %1 não cadastrada.").arg(numero(natureza)));
        // Used by position further down: 0 company, 1 vehicle, 2 plate, 3 state of the plate, 4
        // driver, 5 make.
        std::vector<QVariant> rom;
        if (linha(s,
                  QStringLiteral("SELECT CODIGO_EMPRESA, CODIGO_VEICULO, PLACA_VEICULO, UF_PLACA, CODIGO_MOTORISTA, MARCA_VEICULO "
                                 "FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r"),
                  {{QStringLiteral("r"), romaneio}}, &rom)
                .isNull())
            raiseApplicationError(20804, QStringLiteral("Romaneio %1 não encontrado.").arg(romaneio.toString()));
        // The toll comes from the price row and stays 0 in automatic mode. It is added whole to
        // every bill, not shared by weight.
        double pedagio = 0;
        if (precoFrete != 0)
            pedagio = numeroOuZero(s.scalar(QStringLiteral("SELECT NVL(VALOR_PEDAGIO, 0) FROM NOVRA_PEC.PRECO_FRETE WHERE ID_PRECO_FRETE = :p"),
                                            {{QStringLiteral("p"), precoFrete}}));

        // The notes to bill, grouped by recipient in the order of their first note.
        const db::ExecResult notas = s.exec(
            QStringLiteral("SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, NVL(N.VALOR_TOTAL, 0), "
                           "  (SELECT NVL(SUM(I.PESO), 0) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), "
                           "  C.ID_ENTIDADE, N.CODIGO_CLIENTE "
                           "  FROM NOVRA_MAT.NOTA_SAIDA N LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
                           " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1) "
                           "   AND N.SEQUENCIAL_ROMANEIO = :r AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R') "
                           "   AND NOT EXISTS (SELECT 1 FROM NOVRA_PEC.FRETE_CTRC_NOTA X JOIN NOVRA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = X.ID_FRETE_CTRC "
                           "                    WHERE X.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND F.SITUACAO <> 'C') "
                           "   AND NOT EXISTS (SELECT 1 FROM NOVRA_PEC.FRETE_CTRC F WHERE F.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND F.SITUACAO <> 'C') "
                           " ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA"),
            {{QStringLiteral("r"), romaneio}});
        // A note counts as billed when a bill that is not cancelled holds it, either among its
        // transported notes or as its main note. Cancelling a bill therefore frees its notes for a
        // new one.
        std::vector<Grupo> grupos;
        for (const auto &n : notas.result.rows) {
            // The LEFT JOIN lets a note whose client has no entity come this far, so that it is
            // refused with client and note named instead of silently missing from the bills.
            if (n[6].isNull())
                raiseApplicationError(20808, QStringLiteral("O cliente %1 da nota %2 não tem entidade cadastrada.").arg(n[7].toString(), n[1].toString()));
            // The keys are compared as numbers, so the result does not hang on the type each
            // QVariant carries.
            auto g = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &x) { return x.destinatario.toDouble() == n[6].toDouble(); });
            if (g == grupos.end()) {
                grupos.push_back(Grupo{n[6], {}, 0, 0});
                // push_back may move the vector's storage and so invalidates iterators; the
                // position is taken again from the new end.
                g = grupos.end() - 1;
            }
            g->notas.push_back(n);
            g->peso += n[5].toDouble();
            g->valor += n[4].toDouble();
        }
        // Refusing here also guarantees that the division by grupos.size() below never meets 0.
        // Each group has at least the note that created it, so front() on its notes is valid.
        if (grupos.empty())
            raiseApplicationError(20809, QStringLiteral("Não há notas do romaneio %1 sem CTRC entre as selecionadas.").arg(romaneio.toString()));
        double pesoTotal = 0;
        for (const Grupo &g : grupos)
            pesoTotal += g.peso;

        // The company is the load list's, and the series and the numbering of the bills follow it.
        const QVariant empresa = rom[0];
        // The load list names its driver by employee code; the bill keeps the employee's id, the
        // key its list, editor and search read it by.
        const QVariant motorista =
            rom[4].isNull() ? QVariant()
                            : s.scalar(QStringLiteral("SELECT MIN(ID_FUNCIONARIO) FROM NOVRA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :m"),
                                       {{QStringLiteral("m"), rom[4]}});
        const QVariant serie = s.scalar(QStringLiteral("SELECT SERIE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e"), {{QStringLiteral("e"), empresa}});
        // All the bills share the sender's city, so it is looked up once. A sender without a known
        // city is refused here, before the numbering lock is taken.
        const QVariant coleta = cidadeEntidade(s, remetente);
        // Numbers of the company's forms follow each other: they are read under the company's
        // numbering lock, which every workstation's freight bill save takes too.
        routines::travaNumeracao(s, empresa.toDouble());
        // Must be read after the lock, or two sessions could see the same highest number.
        // Cancelled bills are included, so their numbers are not given out again; a company
        // without bills starts at 1.
        double proximo = numeroOuZero(s.scalar(QStringLiteral("SELECT NVL(MAX(NUMERO_CTRC), 0) FROM NOVRA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :e"),
                                               {{QStringLiteral("e"), empresa}}));
        for (const Grupo &g : grupos) {
            // Recipients with 600 and 400 of weight get shares of 0.6 and 0.4. When none of the
            // notes has a weight the bills share equally, a third each for three recipients, which
            // also avoids dividing by 0.
            const double parte = pesoTotal > 0 ? g.peso / pesoTotal : 1.0 / double(grupos.size());
            // Rounds the share of the charged weight to three decimals: 1000 with a share of one
            // third gives 333.333.
            const double pesoFrete = std::round(considerarPeso * parte * 1000) / 1000;
            // With a price row the value is per tonne; without it (automatic mode) it is the orders' total.
            const double subtotal = std::round((precoFrete != 0 ? pesoFrete / 1000 * valorFrete : valorFrete * parte) * 100) / 100;
            // For the subtotal above, a share of 600 at 50 per tonne gives 600 / 1000 * 50 =
            // 30.00, while in automatic mode a total of 500 with a share of 0.6 gives 300.00. The
            // key is drawn here because the note rows and the last UPDATE need it as well.
            const double id = s.nextVal(QStringLiteral("NOVRA_PEC.SQ_FRETE_CTRC"));
            // The bill has columns for a single transported note, which take the group's first,
            // the one with the lowest note number. The group's full weight and value go into
            // PESO_FATURA and TOTAL_FATURA.
            const std::vector<QVariant> &primeira = g.notas.front();
            std::vector<QVariant> dest;
            // The result is not tested: without a row dest stays empty, and the size checks in the
            // binds below store nulls for address, city and state.
            linha(s, QStringLiteral("SELECT TRIM(NVL(ENDERECO, '') || ' ' || NVL(NUMERO, '')), CIDADE, UF FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = :e"),
                  {{QStringLiteral("e"), g.destinatario}}, &dest);
            // Writes the bill as pending ('P'), with the tax fields at 0 and a total of subtotal
            // plus toll. The number grows inside the binds: after 120 the first bill gets 121 and
            // the second 122. The recipient's city is looked up there too, so an unknown one
            // refuses before this bill is inserted. The observation is stored in upper case and
            // cut to 200 characters.
            s.exec(QStringLiteral(
                       "INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, DATA_EMISSAO, SITUACAO, LIBERADO, ALTERADO, "
                       " DATA_INCLUSAO, USUARIO_INCLUSAO, TIPO_FRETE, TIPO_PRECO, TIPO_CONHECIMENTO, TIPO_SERVICO, TIPO_VIAGEM, QUEMPAGA, "
                       " ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, ENDERECO_DESTINATARIO, CIDADE_DESTINATARIO, UF_DESTINATARIO, "
                       " PROPRIEDADE_RURAL_REMETENTE, PROPRIEDADE_RURAL_DESTINATARIO, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, TRANSPORTADORA, "
                       " CODIGO_VEICULO, MARCA_VEICULO, PLACA, UF_PLACA, CODIGO_MOTORISTA, ID_NATUREZA_CARGA, UNIDADE_MEDIDA, PESO_FATURA, TOTAL_FATURA, "
                       " SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA_TRANSPORTADA, NOTA_PROPRIA, SERIE_NF_TRANSPORTADA, EMISSAO_NF_TRANSPORTADA, "
                       " TOTAL_NF_TRANSPORTADA, ID_PRECO_FRETE, PESO_FRETE, CODIGO_FRETE, VALOR_SUBTOTAL, VALOR_SEC_CAT, VALOR_DESPESAS, "
                       " VALOR_PEDAGIO, VALOR_OUTROS, VALOR_TOTAL, BASE_CALCULO, ALIQUOTA, ALIQUOTA_REDUCAO, VALOR_ICMS, OBSERVACAO) "
                       "VALUES (:id, :empresa, :numero, :serie, TRUNC(SYSDATE), 'P', 0, 0, SYSDATE, USER, 'P', :tipo, 'N', 0, 'I', :quem, "
                       " :remetente, :dest, :endereco, :cidade, :uf, 0, 0, :coleta, :entrega, :transp, :veiculo, :marca, :placa, :ufplaca, :motorista, "
                       " :natureza, 1, :pesofatura, :totalfatura, :nota, :numnota, 1, :serienota, :emissao, :totalnota, :preco, :pesofrete, 0, "
                       " :subtotal, 0, 0, :pedagio, 0, :total, 0, 0, 0, 0, :obs)"),
                   {{QStringLiteral("id"), id},
                    {QStringLiteral("empresa"), empresa},
                    {QStringLiteral("numero"), ++proximo},
                    {QStringLiteral("serie"), serie},
                    {QStringLiteral("tipo"), tipoFrete < 1 ? 1 : tipoFrete},
                    {QStringLiteral("quem"), quemPaga},
                    {QStringLiteral("remetente"), remetente},
                    {QStringLiteral("dest"), g.destinatario},
                    {QStringLiteral("endereco"), dest.size() > 0 ? dest[0] : QVariant()},
                    {QStringLiteral("cidade"), dest.size() > 1 ? dest[1] : QVariant()},
                    {QStringLiteral("uf"), dest.size() > 2 ? dest[2] : QVariant()},
                    {QStringLiteral("coleta"), coleta},
                    {QStringLiteral("entrega"), cidadeEntidade(s, g.destinatario)},
                    {QStringLiteral("transp"), transportadora != 0 ? QVariant(transportadora) : QVariant()},
                    {QStringLiteral("veiculo"), rom[1]},
                    {QStringLiteral("marca"), rom[5]},
                    {QStringLiteral("placa"), rom[2]},
                    {QStringLiteral("ufplaca"), rom[3]},
                    {QStringLiteral("motorista"), motorista},
                    {QStringLiteral("natureza"), natureza != 0 ? QVariant(natureza) : QVariant()},
                    {QStringLiteral("pesofatura"), g.peso},
                    {QStringLiteral("totalfatura"), g.valor},
                    {QStringLiteral("nota"), primeira[0]},
                    {QStringLiteral("numnota"), primeira[1]},
                    {QStringLiteral("serienota"), primeira[2]},
                    {QStringLiteral("emissao"), primeira[3]},
                    {QStringLiteral("totalnota"), primeira[4]},
                    {QStringLiteral("preco"), precoFrete != 0 ? QVariant(precoFrete) : QVariant()},
                    {QStringLiteral("pesofrete"), pesoFrete},
                    {QStringLiteral("subtotal"), subtotal},
                    {QStringLiteral("pedagio"), pedagio},
                    {QStringLiteral("total"), subtotal + pedagio},
                    {QStringLiteral("obs"), observacao.toUpper().left(200)}});
            // Each note of the group gets a row, the first one included. These rows are what a
            // later GERAR_FRETE looks at to leave the notes out.
            for (const auto &n : g.notas)
                s.exec(QStringLiteral("INSERT INTO NOVRA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, SERIE, "
                                      "DATA_EMISSAO, VALOR_TOTAL_NF, PESO) VALUES (:k, :f, :n, :num, :serie, :data, :valor, :peso)"),
                       {{QStringLiteral("k"), s.nextVal(QStringLiteral("NOVRA_PEC.SQ_FRETE_CTRC_NOTA"))},
                        {QStringLiteral("f"), id},
                        {QStringLiteral("n"), n[0]},
                        {QStringLiteral("num"), n[1]},
                        {QStringLiteral("serie"), n[2]},
                        {QStringLiteral("data"), n[3]},
                        {QStringLiteral("valor"), n[4]},
                        {QStringLiteral("peso"), n[5]}});
            // The bill's invoice numbers, which its cargo manifest loads.
            std::vector<qlonglong> numeros;
            for (const auto &n : g.notas)
                numeros.push_back(n[1].toLongLong());
            // Sorting comes first because std::unique drops only neighbouring repeats, such as one
            // number used in two series. As the values are numbers and not text, 12, 7, 12 becomes
            // "7,12".
            std::sort(numeros.begin(), numeros.end());
            numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
            QStringList lista;
            for (qlonglong n : numeros)
                lista << QString::number(n);
            // Stored by a separate UPDATE once the bill exists, under the key drawn for it above.
            s.exec(QStringLiteral("UPDATE NOVRA_PEC.FRETE_CTRC SET NOTAS_MANIFESTO = :notas WHERE ID_FRETE_CTRC = :f"),
                   {{QStringLiteral("notas"), lista.join(QLatin1Char(','))}, {QStringLiteral("f"), id}});
        }
        return QVariant();
    });

    // Locks the bill, undoes what was generated from it and only then marks it cancelled.
    registerProcedure(QStringLiteral("NOVRA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE"), [](Session &s, Args &a) -> QVariant {
        const double id = numeroOuZero(a.value(0, "ID_FRETE_CTRC"));
        const std::vector<QVariant> f = frete(s, id);
        // A second cancellation is refused, so the user and date of the first one are kept.
        if (f[0].toString() == QLatin1String("C"))
            raiseApplicationError(20810, QStringLiteral("O CTRC %1 já está cancelado.").arg(f[5].toString()));
        // Runs before the status changes: a settled title refuses here and the bill is not marked
        // as cancelled.
        desfaz(s, id);
        // From here on GERAR_FRETE no longer counts this bill, so its notes can be billed again,
        // and GERA_NOTA refuses it.
        s.exec(QStringLiteral("UPDATE NOVRA_PEC.FRETE_CTRC SET SITUACAO = 'C', USUARIO_CANCELAMENTO = USER, DATA_CANCELAMENTO = SYSDATE "
                              "WHERE ID_FRETE_CTRC = :f"),
               {{QStringLiteral("f"), id}});
        return QVariant();
    });

    // Leaves the bill's status as it is, so GERA_NOTA can be called again for a bill that is not
    // cancelled. On a bill with nothing generated no row is deleted and the links are simply set
    // to NULL again.
    registerProcedure(QStringLiteral("NOVRA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA"), [](Session &s, Args &a) -> QVariant {
        desfaz(s, numeroOuZero(a.value(0, "ID_FRETE_CTRC")));
        return QVariant();
    });

    // The payable and the receivable side are independent: the payable account switches on the
    // first, the species the second. With both at 0 nothing is written and the bill can still be
    // generated later.
    registerProcedure(QStringLiteral("NOVRA_PEC.PKG_FRETE_CTRC.GERA_NOTA"), [](Session &s, Args &a) -> QVariant {
        const double id = numeroOuZero(a.value(0, "ID_FRETE_CTRC"));
        const QVariant objetoPagar = a.value(1, "OBJETO_CUSTO_PAGAR");
        const QString observacao = a.value(2, "OBSERVACAO").toString();
        const QVariant vencimentoPagar = a.value(3, "VENCIMENTO_PAGAR");
        const QVariant objetoReceber = a.value(4, "OBJETO_CUSTO_RECEBER");
        const double especie = numeroOuZero(a.value(5, "ESPECIE_COBRANCA_RECEBER"));
        const QVariant vencimentoReceber = a.value(6, "VENCIMENTO_RECEBER");
        const QString observacaoReceber = a.value(7, "OBSERVACAO_RECEBER").toString();
        const double empenhoReceber = numeroOuZero(a.value(8, "EMPENHO_RECEBER"));
        const double empenhoPagar = numeroOuZero(a.value(9, "EMPENHO_PAGAR"));
        // The row lock taken here makes the "already generated" test below hold: a second call for
        // the same bill waits, and then finds the links the first one stored.
        const std::vector<QVariant> f = frete(s, id);
        if (f[0].toString() == QLatin1String("C"))
            raiseApplicationError(20811, QStringLiteral("O CTRC %1 está cancelado.").arg(f[5].toString()));
        // One link is enough to refuse. A bill generated with its payable side alone cannot get
        // the receivable by a second call; DESFAZER_NOTA has to clear it first, and then both are
        // generated together.
        if (!f[1].isNull() || !f[2].isNull() || !f[3].isNull())
            raiseApplicationError(20812, QStringLiteral("As notas e títulos do CTRC %1 já foram gerados.").arg(f[5].toString()));
        const QVariant empresa = f[4];
        // Bill 121 gives "CTRC 121", the number under which both titles are recorded.
        const QString documento = QStringLiteral("CTRC ") + f[5].toString();
        const double valor = f[7].toDouble();
        // Stores an absent or 0 cost object as NULL, so that 0 does not end up in the column as if
        // it were a key.
        const auto semZero = [](const QVariant &v) { return numeroOuZero(v) == 0 ? QVariant() : QVariant(numeroOuZero(v)); };
        if (empenhoPagar != 0) {
            // The supplier is configured per company; without one neither the title nor the
            // incoming note can be written, so the test comes before the choice between them.
            const QVariant fornecedor = s.scalar(QStringLiteral("SELECT FORNECEDOR_TITULO_FRETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e"),
                                                 {{QStringLiteral("e"), empresa}});
            if (fornecedor.isNull())
                raiseApplicationError(20813, QStringLiteral("Fornecedor Nota/Título não Configurado!"));
            // MAX with NVL gives a single value even when the configuration table is empty or the
            // flag is null, and that value, 0, selects the incoming note.
            const bool titulos = numeroOuZero(s.scalar(QStringLiteral("SELECT NVL(MAX(GERAR_TITULO_FRETE_CTRC), 0) FROM NOVRA.CONFIG_NOVRA"))) == 1;
            if (titulos) {
                // Only the title needs a due date, so a missing one is no obstacle when an
                // incoming note is generated.
                if (vencimentoPagar.isNull())
                    raiseApplicationError(20814, QStringLiteral("Informe o vencimento do título a pagar do CTRC %1.").arg(f[5].toString()));
                const double t = s.nextVal(QStringLiteral("NOVRA_FIN.SQ_TITULO_PAGAR"));
                // The original and the current due date start out equal, both without a time of
                // day. The amount is the bill's VALOR_TOTAL as stored, toll included.
                s.exec(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, DOCUMENTO, "
                                      "ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, OBSERVACAO, "
                                      "USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:t, :e, :f, :n, :n, 'F', TRUNC(SYSDATE), TRUNC(:v), TRUNC(:v), :valor, :oc, :emp, :obs, USER, SYSDATE)"),
                       {{QStringLiteral("t"), t},
                        {QStringLiteral("e"), empresa},
                        {QStringLiteral("f"), fornecedor},
                        {QStringLiteral("n"), documento},
                        {QStringLiteral("v"), vencimentoPagar},
                        {QStringLiteral("valor"), valor},
                        {QStringLiteral("oc"), semZero(objetoPagar)},
                        {QStringLiteral("emp"), empenhoPagar},
                        {QStringLiteral("obs"), observacao.isEmpty() ? QVariant() : QVariant(observacao)}});
                // The link is what desfaz follows to remove the title, and what marks the bill as
                // generated.
                s.exec(QStringLiteral("UPDATE NOVRA_PEC.FRETE_CTRC SET SEQUENCIAL_TITULO_PAGAR = :t WHERE ID_FRETE_CTRC = :f"),
                       {{QStringLiteral("t"), t}, {QStringLiteral("f"), id}});
            } else {
                const double n = s.nextVal(QStringLiteral("NOVRA_MAT.SQ_NOTA_ENTRADA"));
                // The incoming note takes over the bill's own number and series. The whole amount
                // is entered as service, with products at 0, so service and total are equal.
                s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, ESPECIE, "
                                      "DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_SERVICO, VALOR_TOTAL, SITUACAO, ORIGEM, CODIGO_OBJETO_CUSTO, "
                                      "CODIGO_EMPENHO, OBSERVACOES) VALUES (:n, :e, :f, :num, :serie, 'CTRC', TRUNC(SYSDATE), TRUNC(SYSDATE), 0, :valor, :valor, "
                                      "'D', 'F', :oc, :emp, :obs)"),
                       {{QStringLiteral("n"), n},
                        {QStringLiteral("e"), empresa},
                        {QStringLiteral("f"), fornecedor},
                        {QStringLiteral("num"), f[5]},
                        {QStringLiteral("serie"), f[6]},
                        {QStringLiteral("valor"), valor},
                        {QStringLiteral("oc"), semZero(objetoPagar)},
                        {QStringLiteral("emp"), empenhoPagar},
                        {QStringLiteral("obs"), observacao.isEmpty() ? QVariant() : QVariant(observacao)}});
                // Stored for the same reasons as the title's link; a bill gets one of the two,
                // never both from the same call.
                s.exec(QStringLiteral("UPDATE NOVRA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_ENTRADA = :n WHERE ID_FRETE_CTRC = :f"),
                       {{QStringLiteral("n"), n}, {QStringLiteral("f"), id}});
            }
        }
        if (especie != 0) {
            // The payer is the sender when QUEMPAGA is 0 or null, otherwise the recipient;
            // positions 9 and 10 are their entities.
            const QVariant pagador = f[8].toInt() == 0 ? f[9] : f[10];
            // The title is recorded against a client code while the bill knows only entities. If
            // an entity has several client codes, the lowest is taken.
            const QVariant cliente = s.scalar(QStringLiteral("SELECT MIN(CODIGO_CLIENTE) FROM NOVRA_FIN.CLIENTE WHERE ID_ENTIDADE = :e"), {{QStringLiteral("e"), pagador}});
            if (cliente.isNull())
                raiseApplicationError(20815, QStringLiteral("O pagador do CTRC %1 não está cadastrado como cliente.").arg(f[5].toString()));
            // The receivable is always a title, whatever the titles mode says, so its due date is
            // required whenever a species is given.
            if (vencimentoReceber.isNull())
                raiseApplicationError(20814, QStringLiteral("Informe o vencimento do título a receber do CTRC %1.").arg(f[5].toString()));
            const double t = s.nextVal(QStringLiteral("NOVRA_FIN.SQ_TITULO_RECEBER"));
            // Built like the payable, with the same amount and document number, but with its own
            // due date, cost object, account and observation. An account of 0 or an empty
            // observation is stored as NULL.
            s.exec(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, "
                                  "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, OBSERVACAO, ORIGEM, "
                                  "SITUACAO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:t, :e, :c, :n, TRUNC(SYSDATE), TRUNC(:v), TRUNC(:v), :valor, :esp, :oc, :emp, "
                                  ":obs, 'F', 'A', USER, SYSDATE)"),
                   {{QStringLiteral("t"), t},
                    {QStringLiteral("e"), empresa},
                    {QStringLiteral("c"), cliente},
                    {QStringLiteral("n"), documento},
                    {QStringLiteral("v"), vencimentoReceber},
                    {QStringLiteral("valor"), valor},
                    {QStringLiteral("esp"), especie},
                    {QStringLiteral("oc"), semZero(objetoReceber)},
                    {QStringLiteral("emp"), empenhoReceber != 0 ? QVariant(empenhoReceber) : QVariant()},
                    {QStringLiteral("obs"), observacaoReceber.isEmpty() ? QVariant() : QVariant(observacaoReceber)}});
            // With this link stored, CANCELA_FRETE and DESFAZER_NOTA can find the title, check
            // that it is not settled and remove it.
            s.exec(QStringLiteral("UPDATE NOVRA_PEC.FRETE_CTRC SET SEQUENCIAL_TITULO_RECEBER = :t WHERE ID_FRETE_CTRC = :f"),
                   {{QStringLiteral("t"), t}, {QStringLiteral("f"), id}});
        }
        return QVariant();
    });
    return true;
}();

}  // namespace
