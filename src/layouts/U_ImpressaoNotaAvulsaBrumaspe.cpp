#include "layouts/U_ImpressaoNotaAvulsaBrumaspe.h"

#include "layouts/U_ImpressaoNotaAvulsaVescadura.h"

namespace layout {

FormularioAvulso FormularioAvulsoBrumaspe()
{
    FormularioAvulso f = FormularioAvulsoGrupoVescadura(QStringLiteral("BRUMASPE"));

    // Header of every page, the client's texts without accents, the workstation's time.
    f.natureza = {8, 2};
    f.operacao = {8, 30};
    f.nome = {11, 2};
    f.documento = {11, 62};
    f.emissao = {11, 85};
    f.endereco = {13, 2}, f.bairro = {13, 53}, f.cep = {13, 71}, f.saida = {13, 85};
    f.cidade = {15, 2}, f.fone = {15, 39}, f.uf = {15, 58}, f.inscricao = {15, 63};
    f.horaEstacao = {15, 86};

    ContinuadoAvulso c;
    c.linhaItens = 18;
    c.capacidade = 19;
    c.colDesc = 14, c.pedacoDesc = 40;
    c.qtd = {57, QStringLiteral("00#.###"), 7};
    c.unit = {69, QStringLiteral("###,##0.0000"), 8};
    c.total = {81, QStringLiteral("###,###,##0.00"), 10};
    c.colObs = 5;
    c.semAcentos = true;
    c.obsCorpo = {38, 5};
    c.baseImposto = {43, 6};
    c.valorImposto = {43, 21};
    c.tipoImposto = 11;
    c.adicionais = {52, 2};
    c.limiteAdicionais = 41;
    f.continuado = c;
    f.colTransportar = 28;
    f.colDeTransporte = 28;

    // A page that continues: its tax and carrier boxes masked.
    for (const Mascara &m : {Mascara{43, 2, 10}, Mascara{43, 19, 10}, Mascara{43, 72, 19}, Mascara{46, 2, 40}, Mascara{46, 56, 1},
                             Mascara{46, 59, 10}, Mascara{46, 76, 12}, Mascara{48, 2, 40}, Mascara{48, 50, 21}, Mascara{48, 73, 2},
                             Mascara{48, 76, 13}, Mascara{50, 2, 7}, Mascara{50, 12, 7}, Mascara{50, 70, 10}, Mascara{50, 85, 10}})
        f.mascarasLista.push_back(m);

    f.totais[TotalNota] = {43, 75};
    f.freteSoFob = false;
    const Pos transporte[NTransporte] = {{46, 2}, {46, 56}, {46, 59}, {46, 77}, {48, 2}, {48, 50},
                                         {48, 73}, {48, 77}, {50, 6}, {50, 15}, {50, 71}, {50, 86}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaBrumaspe(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoBrumaspe()); }
